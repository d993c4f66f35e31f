/*
 * Places an object's active children as a list or a grid. Arrange gathers them, lets Measure set
 * each one's corner and return the whole extent, resizes its own rectangle if it is to fit, and
 * then moves the children. Corners count right and down from the block's top left, while local
 * positions count upwards, so Arrange flips y.
 */
#include "engine/canvas/layout.h"

namespace engine {

void Layout::Describe(Schema<Layout>& schema) {
  schema.Field("spacing", &Layout::_spacing)
      .Field("align", &Layout::_align)
      .Field("padding", &Layout::_padding)
      .Field("fit", &Layout::_fit);
}

void Layout::Arrange() {
  _places.clear();
  for (int i = 0; i < GetObject().ChildCount(); ++i) {
    const Object& child = GetObject().Child(i);
    if (!child.IsActiveSelf() || child.IsDoomed()) continue;
    if (const Ref<RectTransform> rect = child.GetComponent<RectTransform>()) _places.push_back({rect.Get()});
  }

  // Without children, Measure can return minus one spacing, which must not count as an extent.
  const Vec2 extent = glm::max(Measure(_places), Vec2(0));
  RectTransform& own = RectTransform::Of(GetObject());
  // Only the difference is added, which leaves the padding intact: an extent of 300 in a room of
  // 200 adds 100 where Growth is 1.
  if (_fit) own.SetSize(own.Size() + (extent - Room()) * Growth());

  // Room is asked again because fitting may just have changed it.
  const Vec2 topLeft = own.LocalRect().min + Vec2(_padding) + (Room() - extent) * _align.point + Vec2(0, extent.y);
  for (const Place& place : _places) {
    const Rect& rect = place.child->LocalRect();
    // The child's own rectangle is lined up, wherever its origin lies. With the block's top at
    // 100, a corner 30 down and a child reaching 10 above its origin, y becomes 60.
    const Vec3 position(topLeft + Vec2(place.corner.x - rect.min.x, -place.corner.y - rect.Max().y), 0);
    if (position != place.child->GetObject().LocalPosition()) place.child->GetObject().SetLocalPosition(position);
  }
}

Vec2 Layout::Room() const {
  return RectTransform::RectOf(GetObject()).size - Vec2(_padding.x + _padding.z, _padding.y + _padding.w);
}

void ListLayout::Describe(Schema<ListLayout>& schema) {
  schema.Base<Layout>().Field("horizontal", &ListLayout::_horizontal);
}

Vec2 ListLayout::Measure(std::vector<Place>& places) {
  const int along = _horizontal ? 0 : 1;
  const int across = 1 - along;
  Vec2 extent(0);
  for (Place& place : places) {
    place.corner[along] = extent[along];
    // A gap is added after every child: heights of 40 and 60 with a spacing of 10 give corners 0
    // and 50 and an extent of 120, from which the return takes the last gap.
    extent[along] += place.child->Size()[along] + _spacing[along];
    extent[across] = std::max(extent[across], place.child->Size()[across]);
  }
  // The align point counts upwards but corners count downwards, so the vertical share is turned
  // round.
  const float share = _horizontal ? 1 - _align.point.y : _align.point.x;
  for (Place& place : places) place.corner[across] = (extent[across] - place.child->Size()[across]) * share;
  return extent - _spacing * Growth();
}

void GridLayout::Describe(Schema<GridLayout>& schema) {
  schema.Base<Layout>().Field("cellSize", &GridLayout::_cellSize).Field("columns", &GridLayout::_columns);
}

Vec2 GridLayout::Measure(std::vector<Place>& places) {
  const Vec2 pitch = _cellSize + _spacing;
  const int count = int(places.size());
  // The last column needs no gap after it, so one spacing is added to the room, and the half unit
  // absorbs rounding. Cells of 100 with a spacing of 10 in a room of 320 give 3 columns.
  const int columns = _columns > 0 ? _columns : std::max(1, ToInt((Room().x + _spacing.x + 0.5f) / pitch.x));
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    // Only an unfinished last row is shifted: 5 children in 3 columns leave one cell missing,
    // which moves that row by half a pitch when the align point is 0.5.
    const int missing = std::max(0, (row + 1) * columns - count);
    // The size is set before Arrange reads the child's rectangle to place it.
    places[i].child->SetSize(_cellSize);
    places[i].corner = Vec2(i % columns + missing * _align.point.x, row) * pitch;
  }
  return Vec2(columns, (count + columns - 1) / columns) * pitch - _spacing;
}

}  // namespace engine
