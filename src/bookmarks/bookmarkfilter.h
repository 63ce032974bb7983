#pragma once

#include <QHash>
#include <QString>

#include <vector>

// What the bookmark bar's filter shows for a text. The nodes are the tree's, numbered in tree
// order: each main class, then each of its sub-classes followed by that sub-class's entries.
// A node holds the text when its name does, or for an entry its name or its address, in any
// case. The filter shows the nodes that hold the text, the classes above them, and every node
// below a class that holds it; it opens the classes holding what it found while that is a list
// to read.
class BookmarkFilter final
{
public:
    // The sub-classes of the entries found are opened while they are at most this many.
    static constexpr int ExpandAtMost = 2000;
    // The matches of this many texts are kept, so a key taken back needs no search.
    static constexpr int KeptSearches = 64;

    struct Result
    {
        std::vector<char> shown; // per node, whether it shows
        std::vector<int> expand; // the classes to open, main classes first
    };

    // Forgets every node.
    void clear();
    // Each adds a node after the last one and returns its number; a sub-class goes into the
    // last main class and an entry into the last sub-class, and without one to go into the node
    // is not added (-1).
    int addMainClass(const QString &name);
    int addSubClass(const QString &name);
    int addEntry(const QString &name, const QString &address);

    int size() const { return int(m_nodes.size()); }
    // The class above a node; -1 for a main class or a number out of range.
    int parent(int node) const;
    bool isClass(int node) const;

    // The nodes shown for text, which is trimmed first. An empty text shows every node and
    // opens nothing.
    Result match(const QString &text);
    // Drops the matches kept for earlier texts.
    void forgetSearches();

private:
    struct Node
    {
        QString text; // case-folded: an entry's name and address on two lines
        int parent;   // -1 for a main class
        int end;      // the number past the last node below it
    };
    int add(const QString &text, int parent);
    // The nodes that hold the folded text themselves.
    const std::vector<int> &find(const QString &folded);

    std::vector<Node> m_nodes;
    int m_lastMain = -1;
    int m_lastSub = -1;
    QString m_matchedText;      // the folded text m_matches were found for
    std::vector<int> m_matches; // the nodes that hold m_matchedText themselves
    QHash<QString, std::vector<int>> m_earlierMatches;
};
