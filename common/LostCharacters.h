#pragma once

#include <string>
#include <vector>

class QWidget;

namespace common {

// Asks before an edit is stored with "?" in place of typed characters (GBK bytes, each once) that
// the game's code page cannot hold. True when nothing would be lost or the user agrees.
bool MayStoreWithout(QWidget* parent, const std::vector<std::string>& lost);

// Adds to `all` the characters of `more` it does not hold yet, so that several edits stored at
// once ask one question.
void AddLostCharacters(std::vector<std::string>& all, const std::vector<std::string>& more);

}  // namespace common
