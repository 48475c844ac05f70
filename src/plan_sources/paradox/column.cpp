/*
 * Finds a column's position by name against the table's open serial and reuses it for every read
 * and write, so each reopen costs one fresh lookup.
 */
#include "plan_sources/paradox/column.h"

namespace lhx::plan_sources {

int Column::Position() {
  if (serial_ != table_->open_serial()) {
    position_ = table_->FieldIndex(name_);
    serial_ = table_->open_serial();
  }
  return position_;
}

tables::Value Column::Get() {
  int position = Position();
  return position < 0 ? tables::Value::Null() : table_->Get(position);
}

void Column::Set(const tables::Value& value) {
  int position = Position();
  if (position < 0) {
    table_->Set(name_, value);  // throws, naming the table and the column
    return;
  }
  table_->Set(position, value);
}

}  // namespace lhx::plan_sources
