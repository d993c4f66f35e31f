/*
 * Parks recycled copies of a template inactive under their pool and hands them out again before
 * making new ones. The RecycleItem on a copy points back at its pool, so a copy can be returned
 * without a lookup, while GetOrCreatePool finds the pool by the template's address.
 */
#include "core/framework/template_pool.h"

#include <unordered_map>

#include "engine/assets/templates.h"
#include "engine/base/static.h"

namespace game::Quorin {
namespace {

engine::Static<std::unordered_map<const engine::Object*, engine::Ref<RecycleAbleCreaterPool>>> pools;

}  // namespace

void RecycleItem::Recycle() {
  if (!_mm_ower) return GetObject().Destroy();
  GetObject().SetParent(_mm_ower->GetObject());
  _mm_ower->recycle(*this);
}

void RecycleAbleCreaterPool::init(engine::Ref<engine::Object> source) {
  _template = source;
  _unUseditems.clear();
}

engine::Object& RecycleAbleCreaterPool::GetOrCreate(engine::Ref<engine::Object> parent) {
  // Has to run before the empty test: a list holding nothing but destroyed copies then counts as
  // empty and leads to a new copy.
  nullCheck();
  if (!parent) parent = GetObject();
  if (_unUseditems.empty()) {
    engine::Object& copy = engine::Instantiate(*_template, parent);
    copy.GetOrAddComponent<RecycleItem>().setOwer(this);
    return copy;
  }
  RecycleItem& item = *_unUseditems.front();
  _unUseditems.pop_front();
  // Left at true, the next Recycle would take the copy for one already back and not queue it.
  item._isFree = false;
  engine::Object& copy = item.GetObject();
  // Placed as a new copy would be, so that nothing of its last parent's scale stays with it.
  copy.SetParent(parent, engine::Keep::LocalPlacement);
  copy.SetLocalPosition(_template->LocalPosition());
  copy.SetLocalRotation(_template->LocalRotation());
  copy.SetLocalScale(_template->LocalScale());
  if (copy.Tag() != "FX") copy.SetActive(true);
  return copy;
}

void RecycleAbleCreaterPool::recycle(RecycleItem& item) {
  // The exchange sets the flag and tests its old value in one go, so a second call cannot queue
  // the copy twice and give it to two callers.
  if (std::exchange(item._isFree, true)) return;
  item.GetObject().SetActive(false);
  _unUseditems.push_back(item);
}

void RecycleAbleCreaterPool::nullCheck() {
  std::erase_if(_unUseditems, [](const auto& item) { return !item || item->GetObject().IsDoomed(); });
}

RecycleAbleCreaterPool& PoolCreater::GetOrCreatePool(engine::Ref<engine::Object> source) {
  // An unknown template gets an empty entry here, which the next test fills.
  engine::Ref<RecycleAbleCreaterPool>& pool = (*pools)[&*source];
  // A new template can have the address of one that is gone.
  if (!pool || pool->Template() != source) {
    pool = engine::Object::Create(source->Name() + "_pool").AddComponent<RecycleAbleCreaterPool>();
    pool->init(source);
  }
  return *pool;
}

}  // namespace game::Quorin
