#pragma once

#include "bake/model/scope.h"

namespace bake::model {

/// The colours, pieces and models of all model files, which share one set of names.
class Library {
 public:
  void Add(const engine::Value& file);
  std::vector<std::string> ModelNames() const;
  /// Works out a model's lines; throws an `engine::Error` naming the faulty one.
  Model Build(const std::string& name) const;

 private:
  class Builder;

  Palette _palette;
  std::map<std::string, Statement> _pieces;
  std::map<std::string, Statement> _models;
};

}  // namespace bake::model
