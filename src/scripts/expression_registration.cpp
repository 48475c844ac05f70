/*
 * Hands the ClassInfo of every expression operator, condition, creator and selector class in the
 * list below to RegisterClass, one call per class, in list order. Each entry's StaticClass builds
 * its ClassInfo on first call; the creators' versions keep it in a function-local static, so later
 * calls return the same object.
 */
#include "framework/class_registry.h"
#include "scripts/expression.h"
#include "scripts/selector.h"

namespace lhx::scripts {

void RegisterExpressionClasses() {
  // The braced list is a std::initializer_list of pointers; a class left out of it is not
  // registered by this function.
  for (const ClassInfo* cls : {
           &TShortList::StaticClass(),          &TOperator::StaticClass(),
           &TNoPtrOperator::StaticClass(),      &TOnePtrOperator::StaticClass(),
           &TTwoPtrOperator::StaticClass(),     &TConstOperator::StaticClass(),
           &TReadPropOperator::StaticClass(),   &TClassIsOperator::StaticClass(),
           &TIsAncestorOperator::StaticClass(), &TPropExistsOperator::StaticClass(),
           &TAbsValOperator::StaticClass(),     &TRoundOperator::StaticClass(),
           &TTruncOperator::StaticClass(),      &TCosOperator::StaticClass(),
           &TSinOperator::StaticClass(),        &TArcTanOperator::StaticClass(),
           &TExpOperator::StaticClass(),        &TFracOperator::StaticClass(),
           &TLnOperator::StaticClass(),         &TSqrOperator::StaticClass(),
           &TSqrtOperator::StaticClass(),       &TUnMinusOperator::StaticClass(),
           &TNotOperator::StaticClass(),        &TNaBooleanOperator::StaticClass(),
           &TNaCharOperator::StaticClass(),     &TNaByteOperator::StaticClass(),
           &TNaFloatOperator::StaticClass(),    &TNaStringOperator::StaticClass(),
           &TNaIntegerOperator::StaticClass(),  &TPlusOperator::StaticClass(),
           &TMinusOperator::StaticClass(),      &TKratOperator::StaticClass(),
           &TDelenoOperator::StaticClass(),     &TModOperator::StaticClass(),
           &TDivOperator::StaticClass(),        &TAndOperator::StaticClass(),
           &TOrOperator::StaticClass(),         &TCompareOperator::StaticClass(),
           &TVetsiOperator::StaticClass(),      &TMensiOperator::StaticClass(),
           &TRovnoOperator::StaticClass(),      &TCondition::StaticClass(),
           &TExpressionCreator::StaticClass(),  &TCondCreator::StaticClass(),
           &TSelector::StaticClass(),           &TAllSelector::StaticClass(),
           &TFirstSelector::StaticClass(),      &TAbsFirstSelector::StaticClass(),
           &TLevelSelector::StaticClass(),
       }) {
    // Classes are registered in the order listed, operators before the creators and selectors.
    RegisterClass(*cls);
  }
}

}  // namespace lhx::scripts
