/*
 * Finds or makes a named host object and remembers it, so that later calls for the name get the
 * same one while it lives.
 */
#include "core/framework/singleton_manager.h"

#include "engine/base/static.h"
#include "tools/format/string_util.h"

namespace game {
namespace {

engine::Static<std::map<std::string, engine::Ref<engine::Object>>> singletonManagerList;

}  // namespace

engine::Object& FindAndCreateManager(const std::string& name, bool keep) {
  const std::string hostName = keep ? name + "[KEEP]" : name;
  engine::Ref<engine::Object>& host = (*singletonManagerList)[tools::StringUtil::ToLower(hostName)];
  // `host` refers to the map entry, so what is found or made here is remembered.
  if (!host) host = engine::FindObject(hostName);
  if (!host) {
    host = engine::Object::Create(hostName);
    if (keep) host->KeepAcrossScenes();
  }
  return *host;
}

}  // namespace game
