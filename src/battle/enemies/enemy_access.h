#pragma once

#include "tools/prelude.h"

namespace game {

class MergeEnemy;

/// The templates of the folder "Enemies", zombies and bosses each in the order of their models, loaded on first use.
namespace MergeEnemyAccess {

bool IsInitiated();
// An index outside the list means its nearest end.
MergeEnemy& InstantiateEnemy(int index);
MergeEnemy& InstantiateBoss(int index);
MergeEnemy& SpawnRandomEnemy();
MergeEnemy& SpawnRandomBoss();
/// Another of the boss that last escaped.
MergeEnemy& SpawnReviveBoss();

/// That boss's model, and the life it had lost.
inline Static<int> bossType;
inline Static<float> bossTotalDamageGet;

}  // namespace MergeEnemyAccess
}  // namespace game
