#pragma once

#include "engine/canvas/rect_transform.h"

namespace engine {

/// Places its active children, late in every frame.
class Layout : public Component {
 public:
  static void Describe(Schema<Layout>& schema);

  /// Does it now, for code that needs the places in the frame in which it added the children.
  void Arrange();

 protected:
  /// Where a child's rectangle goes: its top left corner, measured rightwards and down from that of the first.
  struct Place {
    RectTransform* child;
    Vec2 corner{0};
  };

  Vec2 Room() const;

  Vec2 _spacing{0};
  /// Where the children gather when they do not fill the rectangle.
  Alignment _align{{0.5f, 1}};

 private:
  /// Fills in the corners and returns the size of the whole.
  virtual Vec2 Measure(std::vector<Place>& places) = 0;
  /// 1 for the axis along which the children run on.
  virtual Vec2 Growth() const = 0;
  void OnLoaded() override { RectTransform::Of(GetObject()); }
  void OnLateFrame() override { Arrange(); }

  /// Left, bottom, right, top.
  Vec4 _padding{0};
  /// Sizes its own rectangle to the children, as the content of a scroll view needs.
  bool _fit = false;
  std::vector<Place> _places;
};

/// One column from the top, or one row from the left. Children keep their sizes.
class ListLayout : public Layout {
 public:
  static void Describe(Schema<ListLayout>& schema);

 private:
  Vec2 Measure(std::vector<Place>& places) override;
  Vec2 Growth() const override { return {_horizontal, !_horizontal}; }

  bool _horizontal = false;
};

/// Rows of equal cells from the top left; a last row that is not full follows the alignment.
class GridLayout : public Layout {
 public:
  static void Describe(Schema<GridLayout>& schema);

  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 size) { _cellSize = size; }

 private:
  Vec2 Measure(std::vector<Place>& places) override;
  Vec2 Growth() const override { return {0, 1}; }

  Vec2 _cellSize{100};
  /// With 0, as many as fit.
  int _columns = 0;
};

}  // namespace engine
