// The process-wide textual configuration: a tree of property levels filled from
// program defaults, the per-user defaults file and the command line, answered
// against the search stack that the widget tree pushes while it configures
// itself. Names are interned in one table, so they compare by address.
#ifndef CORVEX_CORE_PROPERTYSTORE_H
#define CORVEX_CORE_PROPERTYSTORE_H

#include <cstddef>
#include <cstdint>

#include "core/PropertyLevel.h"
#include "core/SearchStack.h"
#include "core/StringPool.h"

class NameTable;
struct NameEntry;

// Where a lookup delivers its result.
struct PropertyQuery {
    const NameEntry* name;  // interned in PropertyStore::Names()
    const char* value;      // null when not found
};

class PropertyStore {
  public:
    PropertyStore();
    PropertyStore(const PropertyStore&) = delete;
    PropertyStore& operator=(const PropertyStore&) = delete;
    ~PropertyStore();

    // The store of the process, created on the first call and never destroyed.
    static PropertyStore& Instance();
    // The table of every property, class and instance name (1024 buckets),
    // created on the first call and never destroyed.
    static NameTable& Names();

    PropertyLevel* Root() { return &root; }

    // Defines path (components joined by '.' and '*') relative to start. With
    // replace 0 an existing definition of the same name in the same list is
    // left alone; with 1 its value is replaced. Leading white space of value is
    // skipped; a null path or value is taken as empty.
    void Define(PropertyLevel* start, const char* path, const char* value, std::int16_t replace);
    // A command-line option (replacing) and a program default (not replacing).
    // A path that begins with '.' or '*' is relative to the program level, any
    // other to the root.
    void DefineOption(const char* path, const char* value);
    void DefineDefault(const char* path, const char* value);

    // The tight child of the root named name, created when absent.
    PropertyLevel* ProgramLevel(const char* name);
    // The level that DefineOption and DefineDefault take paths from '.' or '*'
    // relative to; the root until set. A null level sets the root.
    void SetProgramLevel(PropertyLevel* level);
    PropertyLevel* CurrentProgramLevel() const { return programLevel; }

    // The level a widget of class or instance name contributes, seen from the
    // current search stack: a tight child of the top level, else the first
    // loose child found from the top of the stack down. Null if none.
    PropertyLevel* FindChildLevel(const NameEntry* name) const;
    // paired is 1 for an instance level pushed just above its class level.
    void PushLevel(PropertyLevel* level, std::int16_t paired);
    // Pops the top entry; the root at the bottom is never popped.
    void PopLevel();
    const SearchStack& Stack() const { return stack; }

    // Answers query against the search stack: returns 1 with the value filled
    // in, or 0 with the value set to null.
    std::int16_t Lookup(PropertyQuery& query) const;
    // Answers query against level's tight values, then its loose values, the
    // same way.
    std::int16_t LookupAt(const PropertyLevel* level, PropertyQuery& query) const;
    // Interns name and looks it up; the value text or null.
    const char* FindProperty(const char* name) const;

    // Reads a defaults file (standard input for a null name) through the DOS
    // file services in text mode. Returns 0 if it can't be opened, else 1; a
    // name that exists but is no regular file (a device, a pipe, a folder)
    // is not read and says so. Faulty lines (a line of 4095 characters or
    // more among them) are skipped and reading goes on; the first five are
    // reported through the diagnostic hook and one more line counts the
    // rest. Only the first megabyte (1 048 576 bytes) is read, and a longer
    // file says so.
    std::int16_t LoadFile(const char* fileName);
    // Parses one logical line of a defaults file (its continuation lines
    // included) of length bytes; line is its first physical line, named in the
    // messages. A zero byte ends the text.
    void ParseLine(const char* text, std::size_t length, std::int32_t line);

  private:
    // Counts a faulty line; whether it is still to be reported.
    bool ReportFault();

    std::int32_t faultsMet = 0;    // faulty lines of the file being read
    std::int32_t faultLimit = -1;  // how many of them are reported; -1 all
    PropertyLevel root;
    PropertyLevel* programLevel;
    SearchStack stack;
    StringPool pool;  // the value texts
};

#endif
