// The system register: what start scripts register for the program as a whole: image
// files, cursor files and the class models (an inheritance tree of TRegisterClassModel).
#pragma once

#include <string>

#include "framework/inheritance_model.h"
#include "framework/list_elements.h"

namespace lhx {

class TRegisterClassModels;

class TSystemRegister : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TSystemRegister, TOwnerEntity)

 public:
  using TOwnerEntity::TOwnerEntity;
  // Children found by name and created when missing.
  TStringListElement* GetImages();         // "IMAGES"
  TStringListElement* GetCursors();        // "CURSORS"
  TRegisterClassModels* GetClassModels();  // "CLASS MODELS"
};

class TRegisterClassModel : public TInheritanceModel {
  LHX_ELEMENT_CLASS(TRegisterClassModel, TInheritanceModel)

 public:
  std::string alias;
  std::string editor;
  std::string interpret;
  std::string sub_class;
  int image_index = 0;
  int image_selected_index = 0;

  // Child entities created on first use: "PROPERTY MODELS" and "SHELL".
  TOwnerEntity* GetPropertyModels();
  TOwnerEntity* GetShell();

 private:
  WeakRef<TOwnerEntity> property_models_;
  WeakRef<TOwnerEntity> shell_;
};

class TRegisterClassModels : public TInheritanceModelEntity {
  LHX_ELEMENT_CLASS(TRegisterClassModels, TInheritanceModelEntity)

 public:
  TRegisterClassModels();
  TRegisterClassModel* GetActualClassModel() const;
};

class TRegisterPropertyModel : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TRegisterPropertyModel, TOwnerEntity)

 public:
  std::string alias;
  int image_index = 0;
  std::string editor;
};

}  // namespace lhx
