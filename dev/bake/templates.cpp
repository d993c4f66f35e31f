/*
 * Bakes YAML templates, scenes and animations into packed documents. Expand binds arguments and
 * defaults into a scope laid over the theme, fills in the parameters of the whole body at once,
 * and hands the result to ExpandNode. That builds an object in two layers: Inherited gives the
 * base from a template, a baked model or nothing, and Apply lays the node's own keys over it, with
 * AddChild and Patch going back into them for the objects below. Loaded templates are cached in
 * _sources, and _extending holds the chain being expanded. Models must be baked first, since they
 * are read as baked documents.
 */
#include "bake/templates.h"

#include <cctype>
#include <deque>
#include <filesystem>
#include <utility>

#include "bake/steps.h"
#include "bake/yaml.h"
#include "engine/assets/content_sources.h"
#include "engine/assets/documents.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

using engine::Value;

// `origin` is where a failure is reported, not where the name is sought. The reference points into
// `scope` and lives no longer than it.
const Value& Parameter(std::string_view name, const Value& scope, const Value& origin) {
  const Value* value = scope.Find(name);
  if (!value) origin.Fail(fmt::format("'${}' is neither in this file's params nor in theme.yaml", name));
  return *value;
}

std::string Interpolate(std::string text, const Value& scope, const Value& origin) {
  // The search goes on behind the inserted text, so a "${" inside a value is not filled in again.
  // With x = 12, "a${x}b" becomes "a12b" and `at` moves from 1 to 3, the "b".
  for (size_t at = 0; (at = text.find("${", at)) != std::string::npos;) {
    const size_t end = text.find('}', at);
    if (end == std::string::npos) origin.Fail("'${' lacks its '}'; in a list or map on one line, use quotes");
    const std::string value = Parameter(text.substr(at + 2, end - at - 2), scope, origin).ToText();
    text.replace(at, end - at + 1, value);
    at += value.size();
  }
  return text;
}

// True for text that is one "$name" as a whole, which can then stand for a list, map or number.
// "$5" is plain text, and "${name}" is left to Interpolate, which gives text.
bool IsParameter(const Value& value) {
  if (!value.IsString()) return false;
  const std::string& text = value.AsString();
  return text.size() > 1 && text[0] == '$' && (std::isalpha(static_cast<unsigned char>(text[1])) || text[1] == '_');
}

/// Fills in "$name" and "${name}". A member or list entry whose parameter is null is left out.
Value Substitute(const Value& value, const Value& scope) {
  if (IsParameter(value)) return Parameter(value.AsString().substr(1), scope, value);
  Value result = value;
  if (value.IsString()) {
    result = Interpolate(value.AsString(), scope, value);
  } else if (value.IsList()) {
    result = Value::List();
    for (const Value& item : value.AsList()) {
      Value filled = Substitute(item, scope);
      // A null written as such stays, since Apply adds a component whose key has no value.
      if (!filled.IsNull() || item.IsNull()) result.AsList().push_back(std::move(filled));
    }
  } else if (value.IsMap()) {
    result = Value::Map();
    for (const auto& [key, member] : value.AsMap()) {
      Value filled = Substitute(member, scope);
      // A null `if` is kept because IsLeftOut drops the node for it; without the key the node
      // would stay.
      const bool keep = !filled.IsNull() || member.IsNull() || key == "if";
      if (keep) result.Set(Interpolate(key, scope, member), std::move(filled));
    }
  }
  result.CopyOrigin(value);
  return result;
}

/// Maps merge member by member; anything else replaces.
void Merge(Value& target, const Value& change) {
  // For example, {a: 1, b: {c: 2}} changed by {b: {d: 3}} gives {a: 1, b: {c: 2, d: 3}}, while a
  // list gives way to the new list whole.
  if (!target.IsMap() || !change.IsMap()) {
    target = change;
    return;
  }
  for (const auto& [key, member] : change.AsMap()) {
    Value* existing = target.Find(key);
    existing ? Merge(*existing, member) : void(target.Set(key, member));
  }
}

bool IsLeftOut(const Value& node) {
  const Value* condition = node.Find("if");
  return condition && (condition->IsNull() || *condition == false || *condition == "");
}

/// A place in some node's list of children.
struct Place {
  // Null when nothing was found. Otherwise it is the parent's own list, so that Patch can erase
  // the object from the tree.
  Value::List* siblings = nullptr;
  size_t index = 0;
};

// Searches level by level, so the match nearest the root wins, and within a level the first one
// reached. The root itself is not compared.
Place FindShallowest(Value& root, const std::string& name) {
  for (std::deque<Value*> open{&root}; !open.empty(); open.pop_front()) {
    Value* children = open.front()->Find("children");
    for (size_t i = 0; children && i < children->AsList().size(); ++i) {
      Value& child = children->AsList()[i];
      if (std::as_const(child)["name"].ToText() == name) return {&children->AsList(), i};
      open.push_back(&child);
    }
  }
  return {};
}

std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

/// A file emptied by mistake would bake as an object, scene or set of clips with nothing in it.
Value LoadFilled(const std::string& file) {
  return LoadFilledYaml(file, "the file is empty, or is no map of keys; write at least its first key");
}

/// A colour without its quotes starts a comment and leaves the entry empty, and a quote left open takes in the lines
/// below it: either would show only as a mistake in some template that uses an entry.
void ExpectWholeEntries(const Value& theme, const std::string& text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0, end = 0; end != text.npos; start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(std::string_view(text).substr(start, end - start));
  }
  for (const auto& [name, entry] : theme.AsMap()) {
    if (entry.IsNull()) entry.Fail(fmt::format("'{}' has no value; a colour goes in quotes, as \"#rrggbb\"", name));
    const size_t line = static_cast<size_t>(entry.Line());
    if (line >= 1 && line <= lines.size() && std::ranges::count(lines[line - 1], '"') % 2 != 0) {
      entry.Fail(fmt::format("the quote of '{}' is not closed on its line", name));
    }
  }
}

}  // namespace

TemplateExpander::TemplateExpander(std::string contentFolder) : _folder(std::move(contentFolder)) {
  const std::string theme = _folder + "/theme.yaml";
  if (!std::filesystem::exists(theme)) return;
  _theme = LoadFilled(theme);
  // The raw text is needed as well, because the parsed values no longer show their quotes.
  ExpectWholeEntries(_theme, engine::ReadFile(theme).value_or(""));
}

void TemplateExpander::AddSource(const std::string& path, Value source) {
  if (!source.Find("name")) source.AsMap().emplace(source.AsMap().begin(), "name", LastName(path));
  _sources[path] = std::move(source);
}

// Expand holds this reference while nested templates are loaded; that works because a std::map
// leaves its entries in place when others are added.
const Value& TemplateExpander::Source(const std::string& path, const Value& origin) {
  if (!_sources.contains(path)) {
    const std::string file = fmt::format("{}/templates/{}.yaml", _folder, path);
    if (!std::filesystem::exists(file))
      origin.Fail(fmt::format("there is no template '{0}': content/templates/{0}.yaml is missing", path));
    AddSource(path, LoadFilled(file));
  }
  return _sources.at(path);
}

Value TemplateExpander::Expand(const Value& source, const Value& arguments) {
  for (const auto& [name, argument] : arguments.AsMap()) {
    if (!source["params"].Find(name)) argument.Fail(fmt::format("{} has no parameter '{}'", source.File(), name));
  }
  // A default may use the theme and the parameters before it.
  Value scope = _theme;
  // Arguments were filled in by the caller's scope and are taken as they are. With params {w: 10,
  // h: $w} and the argument w = 20, both w and h become 20. A parameter hides a theme entry of the
  // same name.
  for (const auto& [name, fallback] : source["params"].AsMap()) {
    const Value* argument = arguments.Find(name);
    scope.Set(name, argument ? *argument : Substitute(fallback, scope));
  }
  Value body = source;
  // Apply copies lower-case keys into the object, so these two would otherwise end up in the baked
  // tree.
  body.Erase("params");
  body.Erase("fragment");
  return ExpandNode(Substitute(body, scope));
}

Value TemplateExpander::ExpandNode(const Value& node) {
  Value object = Inherited(node);
  Apply(object, node);
  return object;
}

Value TemplateExpander::Inherited(const Value& node) {
  const Value* base = node.Find("extends");
  const Value* model = node.Find("model");
  if (base && model) model->Fail("an object has either 'extends' or 'model'; put the model in a child");
  if (!base && node.Find("with")) node["with"].Fail("'with' and 'each' need an 'extends'");
  if (model) {
    const auto baked = engine::LoadDocument("models/" + model->AsString());
    if (!baked) {
      model->Fail(fmt::format("there is no model '{}'{}", model->AsString(),
                              engine::WhereItWasMade("models", model->AsString(), _folder)));
    }
    return *baked;
  }
  if (!base) return Value::Map();

  // The list holds the templates being expanded now, so siblings may share one. The outermost
  // source is not on it: expanding a, where a extends b and b extends a, pushes b, then a, and
  // fails at the second b.
  if (std::ranges::count(_extending, base->AsString()) > 0) base->Fail("this template ends up extending itself");
  _extending.push_back(base->AsString());
  Value expanded = Expand(Source(base->AsString(), *base), node["with"]);
  _extending.pop_back();
  return expanded;
}

// Keys take effect in the order of the node's map, so a patch reaches inherited children and those
// added by then, not children listed after it.
void TemplateExpander::Apply(Value& target, const Value& node) {
  for (const auto& [key, member] : node.AsMap()) {
    if (key == "extends" || key == "model" || key == "with" || key == "if") continue;
    const std::string name = key == "rect" ? "RectTransform" : key;
    if (key == "children") {
      for (const Value& child : member.AsList()) AddChild(target, child);
    } else if (key == "patch") {
      for (const auto& [path, patch] : member.AsMap()) Patch(target, path, patch);
    } else if (!std::isupper(static_cast<unsigned char>(name[0]))) {
      // Names that start with a capital are components and merge below; any other key replaces the
      // inherited value outright.
      target.Set(name, member);
    } else if (member == false) {
      target.Erase(name);
    } else if (!member.IsNull() && !member.IsMap()) {
      member.Fail(fmt::format("'{}' takes a map of fields, or false to remove it", key));
    } else if (Value* component = target.Find(name)) {
      // A component key without a value asks for the component to be there: an inherited one keeps
      // its fields, and a missing one is added empty.
      if (!member.IsNull()) Merge(*component, member);
    } else {
      target.Set(name, member);
    }
  }
}

void TemplateExpander::AddChild(Value& target, const Value& child) {
  if (IsLeftOut(child)) return;
  if (const Value* each = child.Find("each")) {
    for (const Value& arguments : each->AsList()) {
      // Each entry becomes a child of its own, its arguments merged over the shared `with`. With
      // {c: 1} and the entries {n: 1} and {n: 2, c: 5}, the children get {c: 1, n: 1} and {c: 5,
      // n: 2}. `each` is erased first, or the call below would repeat forever.
      Value one = child;
      one.Erase("each");
      Value merged = child["with"];
      Merge(merged, arguments);
      one.Set("with", merged);
      AddChild(target, one);
    }
    return;
  }
  Value expanded = ExpandNode(child);
  // An object is where it is listed, also when all of it comes from a template.
  expanded.CopyOrigin(child);
  if (!target.Find("children")) target.Set("children", Value::List());
  target.Find("children")->AsList().push_back(std::move(expanded));
}

// Each part of the path is sought at any depth below the one before: "A/B" finds the shallowest A,
// then the shallowest B under it.
void TemplateExpander::Patch(Value& target, const std::string& path, const Value& patch) {
  const size_t slash = path.find('/');
  const Place place = FindShallowest(target, path.substr(0, slash));
  if (!place.siblings) patch.Fail(fmt::format("there is no '{}' here to patch", path.substr(0, slash)));
  Value& found = (*place.siblings)[place.index];
  if (slash != std::string::npos) return Patch(found, path.substr(slash + 1), patch);
  if (patch.Find("extends") || patch.Find("model")) patch.Fail("a patch cannot extend; add a child that does");
  if (patch == false) {
    place.siblings->erase(place.siblings->begin() + static_cast<std::ptrdiff_t>(place.index));
  } else if (!IsLeftOut(patch)) {
    Apply(found, patch);
  }
}

void BakeTemplates(const Folders& folders) {
  const auto write = [&](const std::string& path, const Value& document) {
    engine::WriteFile(fmt::format("{}/{}{}", folders.output, path, engine::kDocumentSuffix), engine::Pack(document));
  };
  const auto sources = [&](const std::string& kind) {
    // Clearing the folder first also removes the output of sources that are gone.
    std::filesystem::remove_all(folders.output + "/" + kind);
    // Made even when nothing is in it, so that nothing of an earlier build stands in for it when it is checked.
    std::filesystem::create_directories(folders.output + "/" + kind);
    return engine::ListFiles(folders.source + "/" + kind, ".yaml");
  };

  TemplateExpander expander(folders.source);
  for (const std::string& path : sources("templates")) {
    const Value& source = expander.Source(path);
    // A template is baked with its defaults, so each parameter it uses needs one. Fragments are
    // loaded here but not expanded on their own; they reach the output through what extends them.
    if (source["fragment"] != true) write("templates/" + path, expander.Expand(source));
  }
  for (const std::string& name : sources("scenes")) {
    write("scenes/" + name, expander.Expand(LoadFilled(fmt::format("{}/scenes/{}.yaml", folders.source, name))));
  }
  for (const std::string& name : sources("animations")) {
    // Animations are packed as loaded, without parameters or `extends`.
    write("animations/" + name, LoadFilled(fmt::format("{}/animations/{}.yaml", folders.source, name)));
  }
}

}  // namespace bake
