/*
 * Words the two questions about a file changed on disk and turns the user's reply into a result
 * for the caller.
 */
#include "common/ChangedFileQuestions.h"

namespace common {

MessageBox::Answer AskSaveOverChangedFile(QWidget* parent, const QString& name) {
  return MessageBox::AskOverwriteReload(
      parent, QStringLiteral("“%1”在读入之后已被其他程序改动或替换。\n\n"
                             "覆盖：保存这里的内容，那些改动将丢失。\n"
                             "重新载入：放弃这里的修改，读入磁盘上的文件。")
                  .arg(name));
}

bool OfferReloadOfChangedFile(QWidget* parent, const QString& name, bool modified) {
  // Returns before the question, so unsaved changes can't be dropped by a quick Yes.
  if (modified) {
    MessageBox::Warn(
        parent, QStringLiteral("“%1”已被其他程序改动。这里的修改尚未保存，保存时将先询问是否覆盖。")
                    .arg(name));
    return false;
  }
  // Any reply other than Yes keeps the document as it is.
  return MessageBox::AskYesNo(parent,
                              QStringLiteral("“%1”已被其他程序改动。是否重新载入？").arg(name)) ==
         MessageBox::Answer::Yes;
}

}  // namespace common
