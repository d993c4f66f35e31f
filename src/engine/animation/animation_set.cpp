#include "engine/animation/animation_set.h"

#include <sstream>

#include "engine/assets/documents.h"
#include "engine/base/log.h"
#include "engine/base/static.h"
#include "engine/schema/class_info.h"

namespace engine {
namespace {

Static<std::map<std::string, Animations>> loaded;

/// The file over the one it extends: clips, states and parameters are replaced by name, anything else whole.
Value LoadSource(const Value& path, int depth = 0) {
  constexpr int kLongestChain = 8;
  const auto own = LoadDocument("animations/" + path.AsString());
  if (!own)
    path.Fail(fmt::format("there are no animations '{0}': content/animations/{0}.yaml is missing", path.AsString()));
  if (depth > kLongestChain) {
    path.Fail(fmt::format("the animations '{}' extend others more than {} deep, or themselves", path.AsString(),
                          kLongestChain));
  }
  own->ExpectOnly({"extends", "parameters", "clips", "states", "transitions", "layers"});
  if (!own->Find("extends")) return *own;

  Value merged = LoadSource(own->At("extends"), depth + 1);
  for (const auto& [key, section] : own->AsMap()) {
    if (section.IsMap() && merged.Find(key)) {
      for (const auto& [name, entry] : section.AsMap()) merged.Find(key)->Set(name, entry);
    } else {
      merged.Set(key, section);
    }
  }
  return merged;
}

Value::List OneOrMany(const Value& value) { return value.IsString() ? Value::List{value} : value.AsList(); }

/// "show", "not show" or "state == 2".
AnimationTransition::Condition ReadCondition(const AnimationSet& set, const Value& text) {
  using Test = AnimationTransition::Condition::Test;
  static const std::map<std::string, Test> kTests = {
      {"==", Test::Equal}, {"!=", Test::NotEqual}, {"<", Test::Less}, {">", Test::Greater}};

  AnimationTransition::Condition condition;
  std::istringstream words(text.AsString());
  std::string name, sign;
  words >> name;
  if (name == "not") {
    words >> name;
    condition.test = Test::Equal;
  } else if (words >> sign) {
    if (!kTests.contains(sign) || !(words >> condition.value)) text.Fail("a condition reads 'name == 2'");
    condition.test = kTests.at(sign);
  }
  const auto parameter = std::ranges::find(set.parameters, name, &AnimatorParameter::name);
  if (parameter == set.parameters.end()) text.Fail(fmt::format("there is no parameter '{}'", name));
  condition.parameter = static_cast<size_t>(parameter - set.parameters.begin());
  return condition;
}

AnimationState ReadState(const AnimationSet& set, const std::string& name, const Value& source) {
  AnimationState state{.name = name, .behaviours = source["behaviours"]};
  if (source.IsMap()) source.ExpectOnly({"clip", "speed", "behaviours"});
  if (source.Find("speed")) state.speed = Range{}.Read(source["speed"], "speed");
  const Value& clip = source.IsMap() ? source["clip"] : source;
  if (!clip.IsNull() && !(state.clip = set.FindClip(clip.AsString()))) clip.Fail("there is no clip " + clip.ToText());
  return state;
}

AnimationLayer ReadLayer(const AnimationSet& set, const Value& source) {
  AnimationLayer layer;
  for (const auto& [name, state] : source["states"].AsMap()) layer.states.push_back(ReadState(set, name, state));
  if (layer.states.empty()) source.Fail("a layer needs a state");

  const auto stateIndex = [&](const Value& name) {
    const auto index = layer.FindState(name.AsString());
    if (!index) name.Fail(fmt::format("there is no state '{}'", name.AsString()));
    return *index;
  };
  for (const Value& entry : source["transitions"].AsList()) {
    entry.ExpectOnly({"from", "to", "when", "after", "fade"});
    AnimationTransition& transition = layer.transitions.emplace_back();
    transition.to = stateIndex(entry.At("to"));
    for (const Value& name : OneOrMany(entry["from"])) transition.from.push_back(stateIndex(name));
    for (const Value& text : OneOrMany(entry["when"])) transition.conditions.push_back(ReadCondition(set, text));
    // Below zero, either would be the same as none.
    if (entry.Find("after")) transition.after = AtLeast(0).Read(entry["after"], "after");
    if (entry.Find("fade")) transition.fade = AtLeast(0).Read(entry["fade"], "fade");
  }
  return layer;
}

Animations LoadNamedBy(const Value& path) {
  if (const auto found = loaded->find(path.AsString()); found != loaded->end()) return found->second;
  const Value source = LoadSource(path);
  const auto set = std::make_shared<AnimationSet>();
  set->name = path.AsString();
  for (const auto& [name, type] : source["parameters"].AsMap()) {
    set->parameters.push_back({name, NameHash(name), FromValue<ParameterType>(type)});
  }
  for (const auto& [name, clip] : source["clips"].AsMap()) {
    set->clips.push_back(AnimationClip::Read(name, clip, set->parts));
  }
  if (source.Find("states")) set->layers.push_back(ReadLayer(*set, source));
  for (const Value& layer : source["layers"].AsList()) set->layers.push_back(ReadLayer(*set, layer));
  return (*loaded)[set->name] = set;
}

}  // namespace

std::optional<size_t> AnimationLayer::FindState(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &AnimationState::name);
  return found == states.end() ? std::nullopt : std::optional<size_t>(found - states.begin());
}

Animations AnimationSet::Load(const std::string& path) { return LoadNamedBy(path); }

const AnimationClip* AnimationSet::FindClip(std::string_view clipName) const {
  const auto found = std::ranges::find(clips, clipName, &AnimationClip::name);
  return found == clips.end() ? nullptr : &*found;
}

void Codec<Animations>::Read(const Value& from, Animations& to, const ReadContext&) {
  to = from.IsNull() ? nullptr : LoadNamedBy(from);
}

}  // namespace engine
