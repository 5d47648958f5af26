/*
 * Builds a bar for finding and replacing text that does no searching itself. Buttons and keys
 * become signals carrying the current texts, and whoever owns the bar acts on them. One layout
 * serves both modes, with the replace row shown or hidden. The query text drives which buttons are
 * enabled.
 */
#include "common/FindBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace common {

namespace {

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("findBar"));
  auto* findLabel = Named(new QLabel(QStringLiteral("查找内容(&N):"), this), "findLabel");
  findText_ = Named(new QLineEdit(this), "findText");
  // The buddy makes the label's Alt shortcut move the focus to the text field.
  findLabel->setBuddy(findText_);
  findPrevious_ = Named(new QPushButton(QStringLiteral("上一个(&B)"), this), "findPrevious");
  findNext_ = Named(new QPushButton(QStringLiteral("下一个(&F)"), this), "findNext");
  findInColumn_ = Named(new QCheckBox(QStringLiteral("仅在选定列中(&L)"), this), "findInColumn");
  findClose_ = Named(new QToolButton(this), "findClose");
  findClose_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  findClose_->setToolTip(QStringLiteral("关闭"));
  findClose_->setAutoRaise(true);
  replaceLabel_ = Named(new QLabel(QStringLiteral("替换为(&P):"), this), "replaceLabel");
  replaceText_ = Named(new QLineEdit(this), "replaceText");
  replaceLabel_->setBuddy(replaceText_);
  replaceAll_ = Named(new QPushButton(QStringLiteral("全部替换(&A)"), this), "replaceAll");
  // Inside a dialog, push buttons are auto-default and could be pressed by Enter; here Enter
  // belongs to the text field.
  for (QPushButton* button : {findPrevious_, findNext_, replaceAll_}) button->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  layout->setVerticalSpacing(3);
  layout->addWidget(findLabel, 0, 0);
  layout->addWidget(findText_, 0, 1);
  layout->addWidget(findPrevious_, 0, 2);
  layout->addWidget(findNext_, 0, 3);
  layout->addWidget(findInColumn_, 0, 4);
  layout->addWidget(findClose_, 0, 5, Qt::AlignRight);
  layout->addWidget(replaceLabel_, 1, 0);
  layout->addWidget(replaceText_, 1, 1);
  // Spans the two columns under the previous and next buttons.
  layout->addWidget(replaceAll_, 1, 2, 1, 2);
  // Only the text fields' column takes up extra width.
  layout->setColumnStretch(1, 1);

  // Tab goes from what to find to what to put in its place, then to the buttons.
  QWidget::setTabOrder(findText_, replaceText_);
  QWidget::setTabOrder(replaceText_, findPrevious_);
  QWidget::setTabOrder(findPrevious_, findNext_);
  QWidget::setTabOrder(findNext_, findInColumn_);
  QWidget::setTabOrder(findInColumn_, replaceAll_);
  QWidget::setTabOrder(replaceAll_, findClose_);
  // Lets eventFilter see Enter before the line edit does.
  findText_->installEventFilter(this);
  connect(findText_, &QLineEdit::textChanged, this, &FindBar::UpdateButtons);
  connect(findNext_, &QPushButton::clicked, this, [this] { emit findNextRequested(Query()); });
  connect(findPrevious_, &QPushButton::clicked, this,
          [this] { emit findPreviousRequested(Query()); });
  connect(replaceAll_, &QPushButton::clicked, this,
          [this] { emit replaceAllRequested(Query(), Replacement()); });
  connect(findClose_, &QToolButton::clicked, this, &FindBar::Close);
  // Nothing has changed the text yet, so the buttons must be set to match the empty query by hand.
  UpdateButtons();
  // Puts the bar in find mode. Open also shows it, so hide has to come afterwards.
  Open(false);
  hide();
}

void FindBar::OpenFind() { Open(false); }

void FindBar::OpenReplace() { Open(true); }

// The replace field's own hidden flag holds the mode. isVisible would not do, as it is also false
// whenever the bar itself is hidden.
bool FindBar::ReplaceMode() const { return !replaceText_->isHidden(); }

QString FindBar::Query() const { return findText_->text(); }

// A changed text emits textChanged, which updates the buttons too.
void FindBar::SetQuery(const QString& query) { findText_->setText(query); }

QString FindBar::Replacement() const { return replaceText_->text(); }

bool FindBar::InSelectedColumn() const { return findInColumn_->isChecked(); }

// Also used while the bar is already open, to switch modes. Both texts are kept.
void FindBar::Open(bool replace) {
  for (QWidget* widget : {static_cast<QWidget*>(replaceLabel_), static_cast<QWidget*>(replaceText_),
                          static_cast<QWidget*>(replaceAll_)})
    widget->setVisible(replace);
  show();
  findText_->setFocus(Qt::ShortcutFocusReason);
  // With the old query selected, typing replaces it at once.
  findText_->selectAll();
}

void FindBar::Close() {
  hide();
  // Sent after hiding, so a receiver finds the bar already gone when it moves the focus.
  emit closed();
}

void FindBar::UpdateButtons() {
  const bool any = !Query().isEmpty();
  for (QPushButton* button : {findNext_, findPrevious_, replaceAll_}) button->setEnabled(any);
}

// Enter finds the next match and Shift+Enter the previous one, on the main keyboard and the
// keypad.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == findText_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (!Query().isEmpty()) {
        if (key->modifiers() & Qt::ShiftModifier)
          emit findPreviousRequested(Query());
        else
          emit findNextRequested(Query());
      }
      // Enter is consumed even with an empty query, so it doesn't travel on to the line edit or a
      // parent widget.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Key presses that the focused child leaves unhandled arrive here, so Escape can close the bar
// from its fields and buttons.
void FindBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace common
