#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include "bake/model/baked_model.h"
#include "bake/model/library.h"
#include "bake/model/portrait.h"
#include "bake/steps.h"
#include "bake/yaml.h"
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

void BakeIfChanged(const model::Model& model, const Outputs& outputs) {
  const std::string stamp = fmt::format("{} {}", kBakerVersion, model.fingerprint);
  if (engine::ReadFile(outputs.stamp) == stamp && std::filesystem::exists(outputs.meshes) &&
      std::filesystem::exists(outputs.tree)) {
    return;
  }
  outputs.Remove();
  const model::BakedModel baked = model::Bake(model);
  engine::WriteFile(outputs.meshes, engine::PackMeshes(baked.meshes));
  engine::WriteFile(outputs.tree, engine::Pack(baked.tree));
  if (model.portrait) engine::WriteFile(outputs.portrait, model::PaintPortrait(model, kPortraitSize).ToPng());
  engine::WriteFile(outputs.stamp, stamp);
}

}  // namespace

void BakeModels(const Folders& folders) {
  model::Library library;
  for (const std::string& file : engine::ListFiles(folders.source + "/models", ".yaml")) {
    library.Add(LoadYaml(folders.source + "/models/" + file + ".yaml"));
  }
  const std::vector<std::string> names = library.ModelNames();
  for (const std::string& old : engine::ListFiles(folders.work + "/models", ".stamp")) {
    if (!std::ranges::binary_search(names, old)) Outputs(folders, old).Remove();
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
