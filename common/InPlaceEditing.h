#pragma once

namespace common {

// A grid that edits cells in place: commands that change cells end an open edit first, keeping
// its value, so that the edit is not lost under them nor stored over them afterwards.
class InPlaceEditing {
 public:
  virtual ~InPlaceEditing() = default;
  // Stores the open editor's value, if any, and hides the editor.
  virtual void EndEdit() = 0;
};

}  // namespace common
