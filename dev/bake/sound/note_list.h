#pragma once

#include <vector>

#include "engine/base/value.h"

namespace bake {

inline constexpr int kBeatsPerBar = 4;

/// One track's notes, in steps from its start; docs/content.md gives the notation.
struct NoteList {
  struct Entry {
    int step;
    int length;
    float hertz;
    float strength;
  };

  /// Reads the track's `notes`, or its `patterns` in the order of `play`.
  explicit NoteList(const engine::Value& track);

  int stepsPerBeat;
  int stepCount = 0;
  std::vector<Entry> entries;

 private:
  void Append(const engine::Value& text);
};

}  // namespace bake
