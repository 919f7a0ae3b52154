// Definitions and lookups of the property store.
#include "core/PropertyStore.h"

#include <cstring>

#include "core/NameTable.h"

namespace {

// Turns path and value texts into nodes of a level tree and answers names against a stack of those
// levels. Define interns each path component, walks or creates the levels and copies the value
// into the pool; Lookup and FindChildLevel read the same tree through the levels that PushLevel
// has put on the stack. Names are matched by address, so both sides must intern through the table
// that Names returns.
constexpr std::int16_t namesHint = 1024;
constexpr std::int16_t valuePoolBlock = 800;
constexpr std::ptrdiff_t longestName = 32767;

bool IsValueSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

const NameEntry* InternSlice(const char* text, std::ptrdiff_t length) {
    // Clamped before the narrowing cast: a length of 40000 would otherwise become -25536. Longer
    // components that agree in their first 32767 bytes therefore count as the same name.
    if (length > longestName) {
        length = longestName;
    }
    return PropertyStore::Names().Intern(text, static_cast<std::int16_t>(length));
}

}  // namespace

PropertyStore::PropertyStore()
    : root(nullptr), programLevel(&root), stack(&root), pool(valuePoolBlock) {
    Names();
}

PropertyStore::~PropertyStore() = default;

PropertyStore& PropertyStore::Instance() {
    static PropertyStore* store = new PropertyStore();
    return *store;
}

NameTable& PropertyStore::Names() {
    static NameTable* names = new NameTable(namesHint);
    return *names;
}

void PropertyStore::Define(PropertyLevel* start, const char* path, const char* value,
                           std::int16_t replace) {
    if (path == nullptr) {
        path = "";
    }
    if (value == nullptr) {
        value = "";
    }
    PropertyLevel* level = start != nullptr ? start : &root;
    bool loose = false;
    const char* component = path;
    const char* p = path;
    for (; *p != '\0'; ++p) {
        if (*p != '.' && *p != '*') {
            continue;
        }
        // An empty component adds no level, so a leading '.' or '*' only sets the binding of what
        // follows.
        if (p > component) {
            level = level->Child(loose, InternSlice(component, p - component));
        }
        loose = *p == '*';
        component = p + 1;
    }
    // The separator just before the last component picks the value list. For "a.b*c", a and b
    // become tight levels and c a loose value of b; a path without separators gives a tight value.
    const bool looseValue = component > path && component[-1] == '*';
    bool created = false;
    PropertyValue* node = level->Value(looseValue, InternSlice(component, p - component), created);
    if (!created && replace == 0) {
        return;
    }
    while (IsValueSpace(*value)) {
        ++value;
    }
    // The terminator is counted because the pool adds none. A replaced text stays in the pool, so
    // pointers handed out earlier remain readable.
    const std::size_t size = std::strlen(value) + 1;
    node->value = pool.Append(value, size);
}

void PropertyStore::DefineOption(const char* path, const char* value) {
    const bool relative = path != nullptr && (path[0] == '.' || path[0] == '*');
    Define(relative ? programLevel : &root, path, value, 1);
}

void PropertyStore::DefineDefault(const char* path, const char* value) {
    const bool relative = path != nullptr && (path[0] == '.' || path[0] == '*');
    Define(relative ? programLevel : &root, path, value, 0);
}

PropertyLevel* PropertyStore::ProgramLevel(const char* name) {
    return root.Child(false, Names().Intern(name));
}

void PropertyStore::SetProgramLevel(PropertyLevel* level) {
    programLevel = level != nullptr ? level : &root;
}

PropertyLevel* PropertyStore::FindChildLevel(const NameEntry* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    SearchStack::Position position = stack.Top();
    if (PropertyLevel* tight = stack.At(position).level->FindChild(false, name)) {
        return tight;
    }
    // Starts at the top entry again, now for loose children; the test comes last so that the root
    // is searched before Down reports the bottom.
    do {
        if (PropertyLevel* loose = stack.At(position).level->FindChild(true, name)) {
            return loose;
        }
    } while (stack.Down(position));
    return nullptr;
}

void PropertyStore::PushLevel(PropertyLevel* level, std::int16_t paired) {
    stack.Push(level, paired);
}

void PropertyStore::PopLevel() {
    stack.Pop();
}

std::int16_t PropertyStore::Lookup(PropertyQuery& query) const {
    query.value = nullptr;
    if (query.name == nullptr) {
        return 0;
    }
    SearchStack::Position position = stack.Top();
    const SearchEntry& top = stack.At(position);
    const PropertyValue* found = top.level->FindValue(false, query.name);
    // For an instance level, the tight values of the class level one entry down count as well.
    // Stepping a copy leaves position at the top for the loose search.
    if (found == nullptr && top.paired != 0) {
        SearchStack::Position below = position;
        if (stack.Down(below)) {
            found = stack.At(below).level->FindValue(false, query.name);
        }
    }
    // Loose values apply from any depth, so the entry nearest the top wins; the root is searched
    // before Down fails and ends the loop.
    while (found == nullptr) {
        found = stack.At(position).level->FindValue(true, query.name);
        if (!stack.Down(position)) {
            break;
        }
    }
    if (found == nullptr) {
        return 0;
    }
    query.value = found->value;
    return 1;
}

std::int16_t PropertyStore::LookupAt(const PropertyLevel* level, PropertyQuery& query) const {
    query.value = nullptr;
    if (level == nullptr || query.name == nullptr) {
        return 0;
    }
    const PropertyValue* found = level->FindValue(false, query.name);
    if (found == nullptr) {
        found = level->FindValue(true, query.name);
    }
    if (found == nullptr) {
        return 0;
    }
    query.value = found->value;
    return 1;
}

const char* PropertyStore::FindProperty(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    PropertyQuery query{Names().Intern(name), nullptr};
    Lookup(query);
    return query.value;
}
