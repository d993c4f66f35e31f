/*
 * Loads a folder of templates once, on construction, and then answers lookups by key from a map.
 * Both public classes inherit the loading and the search privately; they differ in how they report
 * a duplicate key, and ResourceManager can also place copies in the scene. A key type needs an
 * ordering for the map and a form that KeyText accepts.
 */
#pragma once

#include "engine/assets/templates.h"
#include "tools/format/key_text.h"
#include "tools/prelude.h"

namespace tools {

/// The `TConcrete`s of a template folder, by the key that each gives as `Type()`. Of two with one key the first stays.
template <class TType, class TConcrete>
class KeyedResources {
 protected:
  // The report is called while the base is still being built, so it must not use the derived
  // object; the static functions passed below meet that.
  template <class ReportDuplicate>
  KeyedResources(std::string_view resourceDirectory, ReportDuplicate report) {
    for (const Ref<TConcrete>& item : engine::LoadTemplates<TConcrete>(resourceDirectory)) {
      // try_emplace leaves an existing entry alone, so entry then points at the first item, and
      // the report can name both.
      const auto [entry, added] = _items.try_emplace(item->Type(), item);
      if (!added) report(KeyText(entry->first), entry->second->GetObject().Name(), item->GetObject().Name());
    }
    // An empty folder is logged and not thrown: the manager stays usable, and each lookup gives an
    // empty reference.
    if (_items.empty()) {
      engine::LogError("ResourceManager: No concrete prefabs of type '{0}' found in directory '{1}'.",
                       engine::TypeName<TConcrete>(), resourceDirectory);
    }
  }

  // Uses find because operator[] would add an entry for an unknown key, and is not const.
  Ref<TConcrete> Find(const TType& type) const {
    const auto found = _items.find(type);
    return found == _items.end() ? nullptr : found->second;
  }

 private:
  std::map<TType, Ref<TConcrete>> _items;
};

/// Templates to copy, by key. An unknown key gives an empty reference.
template <class TType, class TConcrete>
class ResourceManager : KeyedResources<TType, TConcrete> {
 public:
  explicit ResourceManager(std::string_view resourceDirectory)
      : KeyedResources<TType, TConcrete>(resourceDirectory, ReportDuplicate) {}

  // Gives the stored template itself, so a change made to it shows in later copies from Spawn. The
  // base depends on the template arguments, hence `this->`.
  Ref<TConcrete> GetTemplate(const TType& type) const { return this->Find(type); }

  Ref<TConcrete> Spawn(const TType& type, const Vec3& position = Vec3(0)) const {
    const Ref<TConcrete> source = GetTemplate(type);
    return source ? &engine::Instantiate(*source, position, engine::kNoRotation) : nullptr;
  }

 private:
  static void ReportDuplicate(const std::string& key, const std::string& existing, const std::string& skipped) {
    engine::LogError("{0} already has key of type {1} (Existing: {2} New: {3}", "ResourceManager", key, existing,
                     skipped);
  }
};

/// Data assets by key. An unknown key gives an empty reference.
template <class TType, class TConcrete>
class DataAssetResourceManager : KeyedResources<TType, TConcrete> {
 public:
  explicit DataAssetResourceManager(std::string_view resourceDirectory)
      : KeyedResources<TType, TConcrete>(resourceDirectory, ReportDuplicate) {}

  // All callers with the same key share one asset.
  Ref<TConcrete> GetData(const TType& type) const { return this->Find(type); }

 private:
  static void ReportDuplicate(const std::string& key, const std::string&, const std::string&) {
    engine::LogError("{0} already has key of type {1}", "DataAssetResourceManager", key);
  }
};

}  // namespace tools
