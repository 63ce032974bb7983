#pragma once

#include <QString>

// The collected text (the collect panel's held text StringT), kept in coll.txt between runs. The
// file holds exactly the text with CR LF line ends, pieces separated by an empty line:
//   拖拽文本到这里、按Ctrl+J或拖拽文本到浮动窗进行收集
//
//   a collected piece
class CollectText final
{
public:
    explicit CollectText(const QString &filePath);

    // The text an empty collection starts with.
    static QString hint();
    // The text with every line end (CR LF, LF or CR) made CR LF.
    static QString withCrLf(const QString &text);

    // Reads the file; a missing or empty file gives the hint. A file that cannot be read (or is
    // larger than the bound in the source) is copied aside first, so that saving over it loses
    // nothing; while that copy fails the file is never overwritten.
    void load();
    // Writes the text when it changed since it was read or last written; true when the file
    // holds it afterwards.
    bool save();
    bool changed() const { return m_changed; }

    const QString &StringT() const { return m_text; }
    void setStringT(const QString &text);
    // Appends a piece after an empty line (CR LF CR LF).
    void collect(const QString &piece);

    QString filePath() const { return m_path; }
    // Where an unreadable file was copied; empty when none was.
    QString setAsidePath() const { return m_setAside; }

private:
    QString m_path;
    QString m_text;
    QString m_setAside;
    bool m_changed = false;
    bool m_writable = true;
};
