#pragma once

#include <QString>

namespace common {

// The game's texts keep a line break as the two characters "\n"; editors show real line breaks.
QString LineBreaksFromEscapes(QString stored);
// Every line break (CR LF, LF or a lone CR) as "\n".
QString EscapesFromLineBreaks(QString text);

}  // namespace common
