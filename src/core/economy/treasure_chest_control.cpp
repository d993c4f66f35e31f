/*
 * Holds gifted turrets and chests until pads come free, and separately offers a robot package on a
 * timer. Grants wait as levels in two queues; a routine for each places the front gift and removes
 * it only once it has landed. The queues are read back at creation, written when the progress
 * saves and dropped when it is wiped. FreshTreasureChest places the package, GetTreasureChest
 * opens its offer, and Get or Discard ends it through ForgetPackage, which lets the next one come.
 */
#include "core/economy/treasure_chest_control.h"

#include "battle/board/board_slot.h"
#include "battle/board/chests.h"
#include "battle/board/turret_instance.h"
#include "core/boot/application_manager.h"
#include "core/boot/level_switch.h"
#include "core/data/common.h"
#include "core/economy/economy_data.h"
#include "core/economy/pads.h"
#include "core/economy/popup_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/base/value.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/key_value_store.h"
#include "sdk/haptics.h"
#include "services/ads/quv_admob_util.h"
#include "services/audio/sound_player.h"
#include "tools/storage/player_pref_field.h"
#include "ui/forms/form_base.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/spin_wheel.h"

namespace game {
namespace {

constexpr float kEffectLifetime = 3;

constexpr std::string_view kTurretsField = "turrets";
constexpr std::string_view kChestsField = "chests";

engine::Value ListOf(const std::deque<int>& levels) { return engine::Value::List(levels.begin(), levels.end()); }

/// Anything but a turret level is dropped; gives false when something was.
bool TakeLevels(const engine::Value& stored, std::deque<int>& queue) {
  if (stored.IsNull()) return true;
  if (!stored.IsList()) return false;
  bool whole = true;
  for (const engine::Value& level : stored.AsList()) {
    // With a top level of 7 or more, a stored list of 3, 0 and 7 queues 3 and 7 and reports false.
    if (level.IsInteger() && level.AsInt64() >= 1 && level.AsInt64() <= Common::kMaxTurretLevel) {
      queue.push_back(level.AsInt());
    } else {
      whole = false;
    }
  }
  return whole;
}

bool IsVideoReady() { return QuvAdmobUtil::Singleton() && QuvAdmobUtil::Singleton()->IsRewardedVideoReady(); }

}  // namespace

void TreasureChestControl::Describe(Schema<TreasureChestControl>& schema) {
  schema.Field("chestParticle", &TreasureChestControl::chestParticle);
}

void TreasureChestControl::OnCreate() {
  instance = this;
  // Read before Keep is subscribed: a save that came first would find both queues empty and delete
  // the stored gifts.
  ReadKept();
  MergeProgress::Saving.Subscribe(this, &TreasureChestControl::Keep);
  MergeProgress::Wiped.Subscribe(this, &TreasureChestControl::Forget);
}

void TreasureChestControl::OnFirstFrame() {
  StartRoutine(AddMechaLoop());
  StartRoutine(getChestLoop());
  // What a quit or a kill cut short: a spin of the wheel still owes its prize, loot boxes wait to be opened.
  StartRoutine(FormSpin::PayOwedPrize());
  StartRoutine(FormRewards::OfferKept());
}

void TreasureChestControl::ReadKept() {
  constexpr std::string_view kWhat = "The gifts waiting for a pad";
  const std::optional<engine::Value> kept =
      tools::PlayerPrefUtil::ReadKeptJson(kWaitingGiftsKey, &engine::Value::IsMap, kWhat);
  if (!kept) return;
  // Both lists are read before either result is tested, so a damaged turret list does not cost the
  // player the chests.
  const bool turretsWhole = TakeLevels((*kept)[kTurretsField], mechaGift);
  const bool chestsWhole = TakeLevels((*kept)[kChestsField], hightChestCount);
  if (!turretsWhole || !chestsWhole) tools::PlayerPrefUtil::KeepPartlyRead(kWaitingGiftsKey, kWhat);
}

void TreasureChestControl::Keep() const {
  if (mechaGift.empty() && hightChestCount.empty()) return engine::Prefs().DeleteKey(kWaitingGiftsKey);
  const engine::Value kept(engine::Value::Map{{std::string(kTurretsField), ListOf(mechaGift)},
                                              {std::string(kChestsField), ListOf(hightChestCount)}});
  engine::Prefs().SetString(kWaitingGiftsKey, engine::ToJson(kept));
}

void TreasureChestControl::Forget() {
  mechaGift.clear();
  hightChestCount.clear();
  engine::Prefs().DeleteKey(kWaitingGiftsKey);
}

void TreasureChestControl::OnFrame() {
  if (Common::CM_UseBuilder) return;
  times += Time::Delta();
  FreshTreasureChest();
}

// Tries at once and then every half second, one gift at a time: with pads free, five queued chests
// land over about two seconds.
Routine TreasureChestControl::DropLoop(std::deque<int>& queue, bool inChest) {
  for (;;) {
    engine::Guarded(*this, "DropLoop", [&] { DropNext(queue, inChest); });
    co_await engine::Seconds(kDropInterval);
  }
}

void TreasureChestControl::DropNext(std::deque<int>& queue, bool inChest) {
  const Ref<Object> pad = queue.empty() ? nullptr : PlaceOnEmptyPad(queue.front(), inChest);
  if (!pad) return;
  // The gift leaves the queue only now that it stands on a pad; with no pad free it stays in front
  // for the next try.
  queue.pop_front();
  sdk::Haptic();
  SoundPlayer::Play(SoundType::Click);
  if (!chestParticle) return;
  engine::ParticleSystem& effect = engine::Instantiate(*chestParticle, pad->Position(), engine::kNoRotation);
  effect.Play();
  effect.GetObject().Destroy(kEffectLifetime);
}

void TreasureChestControl::X5FreeChest(bool free) {
  constexpr int kChests = 5;
  // The level is fixed at the grant, however long the chests wait. A queue holding 4, with a
  // free-chest level of 6, becomes 4, 6, 6, 6, 6, 6.
  if (free || IsVideoReady()) hightChestCount.insert(hightChestCount.end(), kChests, EconomyData::GetFreeChestLevel());
}

void TreasureChestControl::FreshTreasureChest() {
  constexpr int kBelowHighest = 3;
  if (!PopupManager::checkGaojiBaoXiangOpenTime() || times < TREASURE_TIME_WAIT || have || !IsVideoReady()) return;
  const int highest = MergeProgress::Instance().HighestUpgradeLevel();
  // Three below the highest level: 10 gives 7 and 4 gives 1. At 3 or less the highest itself is
  // used, as the subtraction would reach 0 or below.
  const int level = highest > kBelowHighest ? highest - kBelowHighest : highest;
  if (const Ref<Object> pad = PlaceOnEmptyPad(level, true)) {
    sdk::Haptic();
    thesLevel = level;
    pad->AddComponent<DeleteTreasureChest>();
    have = true;
  }
  // Starts over even when no pad was free, so the next try is a full wait later.
  times = 0;
}

Ref<Object> TreasureChestControl::HitBox() {
  const engine::Ray ray = LevelSwitch::instance->MapCamera()->ScreenRay(engine::Input::PointerPosition());
  const auto hit = engine::Raycast(ray, engine::MaskOf("Box1"));
  return hit ? &hit->collider->GetObject() : nullptr;
}

void TreasureChestControl::GetTreasureChest() {
  if (const Ref<Object> hit = HitBox()) box = hit;
  // The box belongs to a turret, which stands on the pad.
  if (box) OpenRVUI(box->Parent()->Parent());
}

void TreasureChestControl::OpenRVUI(Ref<Object> baseTurret) {
  ApplicationManager::GameEvent("robotpackage_show", "none");
  _offeredPad = baseTurret;
  FormBase::ShowForm("FormTreasure");
}

void TreasureChestControl::Get() {
  // Taking the pad out ends the offer, so a second Get or Discard finds none and does nothing.
  const Ref<Object> pad = std::exchange(_offeredPad, nullptr);
  if (!pad) return;
  pad->GetComponent<MergeTurretButtonUi>()->Fill(thesLevel);
  IMergeTurretInstance::invokeMergeIntoLevel(thesLevel);
  ForgetPackage(*pad);
  SoundPlayer::Play(SoundType::OpenBox);
  ApplicationManager::GameEvent("robotpackage_get_reward", "none");
}

void TreasureChestControl::Discard() {
  const Ref<Object> pad = std::exchange(_offeredPad, nullptr);
  if (!pad) return;
  pad->GetComponent<MergeTurretButtonUi>()->Empty();
  ForgetPackage(*pad);
}

// Has to run whenever a package ends: while `have` is set no other is placed, and a `box` left
// behind would let GetTreasureChest reopen the offer for a pad already dealt with.
void TreasureChestControl::ForgetPackage(const Object& pad) {
  if (const auto removal = pad.GetComponent<DeleteTreasureChest>()) removal->DestroyComponent();
  have = false;
  box = nullptr;
}

}  // namespace game
