/*
 * Cuts a menu text into name, access key and shortcut, then joins them again around the step.
 */
#include "common/StepMenuText.h"

namespace common {

QString WithStepName(const QString& menuText, const QString& step) {
  if (step.isEmpty()) return menuText;
  const QString label = menuText.section(QLatin1Char('\t'), 0, 0);
  // The shortcut keeps its tab; without one this part is empty.
  const QString keys = menuText.mid(label.size());
  const qsizetype accessKey = label.lastIndexOf(QStringLiteral("(&"));
  const QString name = accessKey < 0 ? label : label.left(accessKey);
  const QString suffix = accessKey < 0 ? QString() : label.mid(accessKey);
  return name + QLatin1Char(' ') + step + suffix + keys;
}

}  // namespace common
