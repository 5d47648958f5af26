/*
 * Converts between real line breaks and the stored backslash and "n".
 */
#include "common/LineBreakEscapes.h"

namespace common {

QString LineBreaksFromEscapes(QString stored) {
  return stored.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString EscapesFromLineBreaks(QString text) {
  // CR LF goes first, or it would become two breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
}

}  // namespace common
