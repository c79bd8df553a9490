#pragma once
// The table that turns a message's event name into the handler of a helper class. Every helper of a
// class registers the same handlers in its constructor, so the class keeps one table for all of its
// helpers instead of one each (a thousand rooms hold one table a class, not a thousand): the first
// helper of a class fills it, and a later one's registrations find their names already there (a
// name listed twice keeps its first handler, as in a map of its own). Like the rest of the core, it
// is used on the SDK thread only.

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace KRC {

template <typename Handler> class KRCHandlerTable {
public:
    using Map = std::map<std::string, Handler, std::less<>>;
    using const_iterator = typename Map::const_iterator;

    template <typename Name> void emplace(Name &&name, Handler handler) {
        Map &map = Shared();
        if (map.find(name) == map.end()) map.emplace(std::forward<Name>(name), handler);
    }
    // Registers each row as emplace does.
    KRCHandlerTable &operator=(std::initializer_list<typename Map::value_type> rows) {
        for (const auto &row : rows)
            emplace(row.first, row.second);
        return *this;
    }
    template <typename Name> const_iterator find(const Name &name) const { return Shared().find(name); }
    const_iterator end() const { return Shared().end(); }
    size_t size() const { return Shared().size(); }
    // A helper's table is the class's: a helper that goes leaves it to the others.
    void clear() {}

private:
    static Map &Shared() {
        static Map *map = new Map(); // never destroyed: a helper may outlive static destruction
        return *map;
    }
};

} // namespace KRC
