/*
 * Poses the bin by setting its animators to a stored time in each frame instead of letting them
 * run on. Opening, shutting and the closing tween only write that time; OnFrame() applies it to
 * the animators gathered on the first frame.
 */
#include "battle/board/trash_bin.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/tweens/tween.h"

namespace game {
namespace {

/// The state that each animator of the bin stands in, at how far it has opened; "huishouzhan" is the recycling bin.
constexpr std::string_view kOpeningState = "huishouzhan";

}  // namespace

void DeleteButton3dAnimatorsPlayer::Describe(Schema<DeleteButton3dAnimatorsPlayer>& schema) {
  schema.Field("deletParticle", &DeleteButton3dAnimatorsPlayer::deletParticle);
  schema.Field("timeTotal", &DeleteButton3dAnimatorsPlayer::timeTotal);
  schema.LooksUp([](const DeleteButton3dAnimatorsPlayer& self, const engine::Value& members) {
    for (const auto& animator :
         self.GetObject().GetComponentsInChildren<engine::Animator>(engine::Search::IncludeInactive))
      engine::Animator::ExpectState(*animator, kOpeningState, members);
  });
}

void DeleteButton3dAnimatorsPlayer::OnFirstFrame() {
  animatorss = GetObject().GetComponentsInChildren<engine::Animator>();
}

void DeleteButton3dAnimatorsPlayer::OnFrame() {
  for (const Ref<engine::Animator>& animator : animatorss) animator->Play(kOpeningState, 0, _normalizedTime);
}

// Starts from the open pose whatever the current one is: with `timeTotal` at 1, the time stands at
// 0.75 after half a second. At the end the lid returns to 0 before the callback runs, so the
// callback finds the bin shut.
void DeleteButton3dAnimatorsPlayer::close(std::function<void()> callback) {
  engine::TweenValue(GetObject(), kOpen, 1.0f, timeTotal, [this](float time) { _normalizedTime = time; })
      .With(engine::Ease::easeInOutSine)
      .Then([this, callback = std::move(callback)] {
        justClose();
        if (callback) callback();
      });
}

void DeleteButton3dAnimatorsPlayer::ShowImage(bool shown) { GetObject().Find("image")->SetActive(shown); }

void DeleteButton3dAnimatorsPlayer::ShowGlow(bool shown) {
  if (shown) return deletParticle[0]->Play();
  // Clearing as well as stopping makes the glow vanish at once instead of fading out.
  deletParticle[0]->Clear();
  deletParticle[0]->Stop();
}

void DeleteButton3dAnimatorsPlayer::PlayBurst() { deletParticle[1]->Play(); }

}  // namespace game
