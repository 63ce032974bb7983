#include "bookmarks/bookmarkfilter.h"

#include <utility>

void BookmarkFilter::clear()
{
    m_nodes.clear();
    m_lastMain = -1;
    m_lastSub = -1;
    forgetSearches();
}

int BookmarkFilter::add(const QString &text, int parent)
{
    forgetSearches();
    const int node = size();
    m_nodes.push_back({text.toCaseFolded(), parent, node + 1});
    // Every class above the new node now ends after it.
    for (int above = parent; above >= 0; above = m_nodes[above].parent)
        m_nodes[above].end = node + 1;
    return node;
}

int BookmarkFilter::addMainClass(const QString &name)
{
    m_lastMain = add(name, -1);
    m_lastSub = -1;
    return m_lastMain;
}

int BookmarkFilter::addSubClass(const QString &name)
{
    if (m_lastMain < 0)
        return -1;
    m_lastSub = add(name, m_lastMain);
    return m_lastSub;
}

int BookmarkFilter::addEntry(const QString &name, const QString &address)
{
    if (m_lastSub < 0)
        return -1;
    // The line break keeps a text from running on from the name into the address.
    return add(name + QLatin1Char('\n') + address, m_lastSub);
}

int BookmarkFilter::parent(int node) const
{
    return node >= 0 && node < size() ? m_nodes[node].parent : -1;
}

bool BookmarkFilter::isClass(int node) const
{
    return node >= 0 && node < size() &&
           (m_nodes[node].parent < 0 || m_nodes[m_nodes[node].parent].parent < 0);
}

void BookmarkFilter::forgetSearches()
{
    m_matchedText.clear();
    m_matches.clear();
    m_earlierMatches.clear();
}

const std::vector<int> &BookmarkFilter::find(const QString &folded)
{
    // A node that holds the longer text holds the shorter one: when the text only grew, the
    // nodes that held the old text are the only ones searched again.
    std::vector<int> matches;
    const auto earlier = m_earlierMatches.constFind(folded);
    if (earlier != m_earlierMatches.constEnd()) {
        matches = *earlier;
    } else if (!m_matchedText.isEmpty() && folded.contains(m_matchedText)) {
        for (int i : m_matches) {
            if (m_nodes[i].text.contains(folded))
                matches.push_back(i);
        }
    } else {
        for (int i = 0; i < size(); ++i) {
            if (m_nodes[i].text.contains(folded))
                matches.push_back(i);
        }
    }
    if (m_earlierMatches.size() >= KeptSearches)
        m_earlierMatches.clear();
    m_earlierMatches.insert(folded, matches);
    m_matches = std::move(matches);
    m_matchedText = folded;
    return m_matches;
}

BookmarkFilter::Result BookmarkFilter::match(const QString &text)
{
    const QString folded = text.trimmed().toCaseFolded();
    const int count = size();
    Result result;
    if (folded.isEmpty()) {
        result.shown.assign(count, 1);
        return result;
    }
    std::vector<char> holds(count, 0);
    for (int i : find(folded))
        holds[i] = 1;

    std::vector<char> &shown = result.shown;
    shown.assign(count, 0);
    std::vector<int> expandClasses;
    int revealed = 0; // entries that opening the classes in expandClasses shows
    for (int m = 0; m < count; m = m_nodes[m].end) {
        bool anySub = false;
        for (int s = m + 1; s < m_nodes[m].end; s = m_nodes[s].end) {
            const bool classShown = holds[m] || holds[s];
            bool anyEntry = false;
            for (int e = s + 1; e < m_nodes[s].end; ++e) {
                shown[e] = classShown || holds[e];
                anyEntry = anyEntry || holds[e];
            }
            shown[s] = classShown || anyEntry;
            if (anyEntry && !classShown) {
                expandClasses.push_back(s);
                for (int e = s + 1; e < m_nodes[s].end; ++e)
                    revealed += holds[e];
            }
            anySub = anySub || shown[s];
        }
        shown[m] = holds[m] || anySub;
        if (anySub)
            result.expand.push_back(m);
    }
    // A text found in more entries shows their classes closed, holding only those entries.
    if (revealed <= ExpandAtMost)
        result.expand.insert(result.expand.end(), expandClasses.begin(), expandClasses.end());
    return result;
}
