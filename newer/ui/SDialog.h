#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

namespace pelkini {

// The base of the program's dialogs: a template id as object name, the template's caption unless
// the caller gives a title, and controls placed in dialog units of the dialog's font.
class SDialog : public QDialog {
  Q_OBJECT

 public:
  SDialog(int templateId, int widthUnits, int heightUnits, QWidget* parent = nullptr);

  // Runs the dialog modally; a non-empty title replaces the caption "Dialog".
  virtual int DoModalWithTitle(const QString& title);

 protected:
  // Dialog units (a quarter of the average character width, an eighth of the character height)
  // in pixels.
  QRect Units(int x, int y, int width, int height) const;
  void Place(QWidget* control, int id, int x, int y, int width, int height) const;
};

}  // namespace pelkini
