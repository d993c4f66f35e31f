#pragma once

#include "ui/forms/form_completed.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

/// One map's place in an area of the world map.
class FormMapCellsManage : public Component {
 public:
  static void Describe(Schema<FormMapCellsManage>& schema);

  void UpdateData();

  /// The map's number.
  int ID = 0;

 private:
  /// The lock over it, and the level that opens it.
  Ref<Object> depetal;
  Ref<engine::Text> _opensAt;
  /// Shown while the map has opened and its gift waits: a tap takes the gift.
  Ref<Object> _gift;
  Ref<engine::Text> _name;
};

/// The flag on the map being played.
class MapFlagControl : public Component {
 public:
  static void Describe(Schema<MapFlagControl>& schema) { schema.Field("_raise", &MapFlagControl::_raise); }

  void UpdateUI();
  Vec3 PlaceOn(const FormMapCellsManage& cell) const;

 private:
  float _raise = 0;
};

/// One area of the world map. Its first child is its lock.
class FormEach : public Component {
 public:
  /// The area created last.
  static inline Ref<FormEach> Instance;

  static void Describe(Schema<FormEach>& schema);

  /// Goes to that map and closes the world map. A map whose gift waits opens the gift; a locked one is refused with
  /// the level that opens it.
  void SelectMapAndBuy(int id);
  /// Walks the flag over from the map before, if that lies in this area.
  void MoveToNext();
  void UpdateCells();
  /// Empty for a map of another area.
  Ref<FormMapCellsManage> CellOf(int map) const;

  /// The map that the buy and select windows act on.
  int idex = 1;
  std::vector<Ref<FormMapCellsManage>> cells;
  Ref<MapFlagControl> flag;
  /// On the area's lock: the level that opens its first map.
  Ref<engine::Text> _opensAt;

 private:
  void OnCreate() override { Instance = this; }
};

/// The world map: a strip of areas, with a gift for each map that has opened.
class FormLevelMap : public FormBase {
 public:
  static void Describe(Schema<FormLevelMap>& schema);
  /// A map has opened whose gift is still there.
  static bool isUnlockNew();
  /// The map whose gift waits, or 0.
  static int GiftMap();
  /// Takes the battle to that map, unless it is beyond the furthest one opened.
  static bool Enter(int map);

  void UpdateUI();
  void onGiftBoxClick();

 private:
  void OnEnable() override { UpdateUI(); }
  /// Names the area that the player has scrolled to.
  void OnFrame() override;
  void ShowWhatIsNext();

  std::vector<Ref<engine::Image>> mapsCells;
  Ref<engine::RectTransform> scroll;
  /// Where the strip stands for the first area, and how far apart the areas are.
  float _firstAreaX = 0, _areaPitch = 1;
  Color _lockedTint;
  Ref<engine::Text> mapName;
  std::vector<std::string> mapNames = {"1.THE ARCTIC STATES", "2.THE SOUTH AREA"};
  Ref<Object> box;
  /// The hint at the next map.
  Ref<Object> Describ;
  Ref<engine::Text> DescribTxt;
};

/// The button that opens the world map.
class FormMapButton : public Component {
 public:
  static void Describe(Schema<FormMapButton>& schema);

  void OpenFormMap();
};

/// Marks a map as bought, at no price.
class FormMapBuyWindow : public FormCompleted {
 public:
  FormMapBuyWindow() { coin = 0, gems = 0; }

 private:
  void OnCompleted(int type) override;
};

/// Goes to a map for a video.
class FormMapSelect : public FormCompleted {
  void OnCompleted(int type) override;
};

}  // namespace game
