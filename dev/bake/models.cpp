#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include "bake/model/baked_model.h"
#include "bake/model/library.h"
#include "bake/model/portrait.h"
#include "bake/steps.h"
#include "bake/yaml.h"
#include "engine/assets/content_record.h"
#include "engine/assets/content_sources.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

/// Raise this when the baker makes something else of the same model, so that cached results are dropped.
constexpr int kBakerVersion = 3;
constexpr int kPortraitSize = 320;

/// The files that one model turns into.
struct Outputs {
  Outputs(const Folders& folders, const std::string& name)
      : meshes(folders.output + "/models/" + name + ".mesh"),
        tree(folders.output + "/models/" + name + ".doc"),
        portrait(folders.work + "/thumbs/" + name + ".png"),
        stamp(folders.work + "/models/" + name + ".stamp") {}

  void Remove() const {
    for (const std::string& path : {stamp, meshes, tree, portrait}) std::filesystem::remove(path);
  }

  std::string meshes;
  std::string tree;
  std::string portrait;
  std::string stamp;
};

/// What a model was baked from, and the files it was baked into: files that are not those, as a failed build leaves
/// them, are not taken for its own.
std::string Stamp(const model::Model& model, const engine::FileDigest& meshes, const engine::FileDigest& tree) {
  return fmt::format("{} {} {:x} {:x} {:x} {:x}", kBakerVersion, model.fingerprint, meshes.size, meshes.hash, tree.size,
                     tree.hash);
}

void BakeIfChanged(const model::Model& model, const Outputs& outputs) {
  const std::optional<engine::FileDigest> meshes = engine::DigestFile(outputs.meshes);
  const std::optional<engine::FileDigest> tree = engine::DigestFile(outputs.tree);
  if (meshes && tree && engine::ReadFile(outputs.stamp) == Stamp(model, *meshes, *tree)) return;
  outputs.Remove();
  const model::BakedModel baked = model::Bake(model);
  const std::string packedMeshes = engine::PackMeshes(baked.meshes);
  const std::string packedTree = engine::Pack(baked.tree);
  engine::WriteFile(outputs.meshes, packedMeshes);
  engine::WriteFile(outputs.tree, packedTree);
  if (model.portrait) engine::WriteFile(outputs.portrait, model::PaintPortrait(model, kPortraitSize).ToPng());
  engine::WriteFile(outputs.stamp, Stamp(model, engine::DigestBytes(packedMeshes), engine::DigestBytes(packedTree)));
}

}  // namespace

void BakeModels(const Folders& folders) {
  model::Library library;
  engine::ContentSources sources;
  for (const std::string& file : engine::ListFiles(folders.source + "/models", ".yaml")) {
    const std::vector<std::string> before = library.ModelNames();
    library.Add(LoadFilledYaml(folders.source + "/models/" + file + ".yaml",
                               "the file holds no model; it has a palette or models"));
    for (const std::string& name : library.ModelNames()) {
      if (!std::ranges::binary_search(before, name)) sources[name] = fmt::format("models/{}.yaml", file);
    }
  }
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::ContentSourcesFile("models")),
                    engine::FormatContentSources(sources));
  const std::vector<std::string> names = library.ModelNames();
  // What a model no longer there left goes, be it in the cache or among the files that the bake starts from, which
  // can be older than the cache when the last bake never took their place.
  for (const auto& [folder, ending] :
       {std::pair{folders.work, ".stamp"}, {folders.output, ".mesh"}, {folders.output, ".doc"}}) {
    for (const std::string& old : engine::ListFiles(folder + "/models", ending)) {
      if (!std::ranges::binary_search(names, old)) Outputs(folders, old).Remove();
    }
  }

  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i = next++; i < names.size(); i = next++) BakeIfChanged(library.Build(names[i]), {folders, names[i]});
  };
  std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& worker : workers) worker = std::async(std::launch::async, work);
  for (auto& worker : workers) worker.get();
}

}  // namespace bake
