// File-system paths kept in one normalised text form with their separator positions.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Vyn::FS {

// A path in the platform's form: '\' is the only stored separator, '/' is
// accepted on input. Nothing here touches the file system.
class Path
{
public:
    // Walks the components in order; refers to its path without owning it.
    class Iterator
    {
    public:
        const std::string &operator*() const { return current; }
        Iterator &operator++();
        Iterator &operator--();
        bool operator==(const Iterator &other) const;

    private:
        friend class Path;
        Iterator(const Path &path, bool at_end);
        void update();

        const Path *path;
        std::size_t position;
        bool at_end;
        std::string current;
    };

    Path() = default;
    Path(const std::string &text);
    Path(const char *text);
    // Up to count components of source from component start; a negative
    // start gives the empty path, a negative count takes all that remain.
    Path(const Path &source, int start, int count);

    const std::string &str() const { return text; }
    const char *c_str() const { return text.c_str(); }
    bool empty() const { return text.empty(); }
    unsigned size() const;

    // Throws std::invalid_argument "Path::operator[]" for the empty path.
    bool is_absolute() const;
    // Negative indices count from the end; throws std::invalid_argument
    // "Path::operator[]" outside the path.
    std::string operator[](int index) const;

    Iterator begin() const { return Iterator(*this, empty()); }
    Iterator end() const { return Iterator(*this, true); }

    // Case-insensitive comparison of the normalised texts.
    bool operator==(const Path &other) const;
    bool operator<(const Path &other) const;
    bool operator>(const Path &other) const;

    // An absolute other replaces this path; a relative one is added component
    // by component. Joining the empty path throws "Path::operator[]".
    Path &operator/=(const Path &other);
    Path operator/(const Path &other) const;

private:
    void init(const std::string &source);
    void add_component(const std::string &component);
    void add_parent();
    void add_name(const std::string &name);
    void make_root();
    bool is_root() const;
    bool starts_with_drive() const;
    std::string component(std::size_t index) const;

    std::string text;
    std::vector<unsigned> separators;
};

std::ostream &operator<<(std::ostream &out, const Path &path);

// The last component; the empty string for the empty path.
std::string basename(const Path &path);
Path dirname(const Path &path);
// From the last '.' of the whole text to the end; empty without a '.'.
std::string extension(const std::string &name);
std::string strip_extension(const std::string &name);
// The path leading from base to path; throws std::invalid_argument
// "FS::relative" when one is absolute and the other is not.
Path relative(const Path &path, const Path &base);
Path common_ancestor(const Path &a, const Path &b);
// How many components path lies below base, -1 when it is not below it;
// throws std::invalid_argument "FS::descendant_depth" on mixed absoluteness.
int descendant_depth(const Path &path, const Path &base);

} // namespace Vyn::FS
