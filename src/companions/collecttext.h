#pragma once

#include <QString>

// The collected text while the collect panel is hidden (its held text StringT), kept in
// coll.txt between runs. The file holds exactly the text, pieces separated by an empty line:
//   拖拽文本到这里、按Ctrl+J或拖拽文本到浮动窗进行收集
//
//   a collected piece
class CollectText final
{
public:
    explicit CollectText(const QString &filePath);

    // The text an empty collection starts with.
    static QString hint();

    // Reads the file; a missing or empty file gives the hint. A file that cannot be read (or is
    // larger than the bound in the source) keeps the hint and is never overwritten by save().
    void load();
    // Writes the text when it changed since load(); true when the file holds it afterwards.
    bool save();

    const QString &StringT() const { return m_text; }
    void setStringT(const QString &text);
    // Appends a piece after an empty line (CR LF CR LF).
    void collect(const QString &piece);

    QString filePath() const { return m_path; }

private:
    QString m_path;
    QString m_text;
    bool m_changed = false;
    bool m_writable = true;
};
