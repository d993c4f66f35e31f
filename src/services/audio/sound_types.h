#pragma once

namespace game {

/// Jijia is the robots.
enum class SoundChannel { Weapons, UI, Coins, Monsters, Explosions, WeaponsLargeVoice, Skill, Boss, Jijia };

enum class SoundType {
  AutoRifle,
  SMG,
  Burst,
  Pulse,
  Missile,
  Laser,
  Coin,
  LevelUP,
  UnlockRobot,
  Merge,
  MonsterHit,
  Explosion,
  Purchase,
  Click,
  // More weapons; content/templates/Data/SoundLibrary.yaml says which is which.
  sound1,
  sound2,
  sound3,
  sound4,
  sound5,
  sound6,
  sound7,
  sound8,
  sound9,
  sound10,
  sound11,
  CoinHit,
  ThunderHit,
  IceHit,
  FireHit,
  PosionHit,     ///< poison
  Boss_chuxian,  ///< a boss shows up
  Boss_siwang,   ///< a boss dies
  Jijiahuanhu,   ///< the robots cheer
  Jijiashibai,   ///< the robots lose
  waveStart,
  OpenBox,
  CompleteMusic,
  FailMusic,
};

}  // namespace game
