// Path normalisation, indexing, joining and the text-only path functions.
#include "fs/path.h"

#include <stdexcept>

#include "strings/utils.h"

namespace Vyn::FS {

namespace {

const char *const index_error = "Path::operator[]";

bool is_drive(const std::string &component)
{
    // A drive is exactly an ASCII letter and ':', e.g. "C:"; "C:x" or "1:" is an ordinary name.
    if (component.size() != 2 || component[1] != ':')
        return false;
    char letter = component[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

bool is_separator(const std::string &component)
{
    return component == "\\" || component == "/";
}

// Advances both iterators past the leading components that are byte-equal.
void skip_shared(Path::Iterator &i, const Path &a, Path::Iterator &j, const Path &b)
{
    while (i != a.end() && j != b.end() && *i == *j)
    {
        ++i;
        ++j;
    }
}

} // namespace

Path::Iterator::Iterator(const Path &p, bool end) :
    path(&p),
    position(end ? p.separators.size() : 0),
    at_end(end)
{
    update();
}

Path::Iterator &Path::Iterator::operator++()
{
    // The last component and end share the position separators.size() and only at_end tells them
    // apart; the root has one separator but one component, so ++ from it goes straight to end.
    if (position == path->separators.size() || path->is_root())
    {
        position = path->separators.size();
        at_end = true;
    }
    else
        ++position;
    update();
    return *this;
}

Path::Iterator &Path::Iterator::operator--()
{
    if (at_end)
    {
        at_end = false;
        // Only the root, whose one component is at 0, needs moving from end; -- on the first
        // component stays there.
        if (path->is_root())
            position = 0;
    }
    else if (position > 0)
        --position;
    update();
    return *this;
}

bool Path::Iterator::operator==(const Iterator &other) const
{
    return position == other.position && at_end == other.at_end;
}

void Path::Iterator::update()
{
    current = at_end ? std::string() : path->component(position);
}

Path::Path(const std::string &source)
{
    init(source);
}

Path::Path(const char *source)
{
    init(source);
}

Path::Path(const Path &source, int start, int count)
{
    Iterator i = source.begin();
    // Components are added again through /=, so the result is renormalised; e.g. "\a\b\c" from 1
    // taking 2 gives ".\a\b".
    for (int skipped = 0; skipped != start && i != source.end(); ++skipped)
        ++i;
    for (int taken = 0; taken != count && i != source.end(); ++taken, ++i)
        *this /= Path(*i);
}

unsigned Path::size() const
{
    if (empty())
        return 0;
    // The root "\" stores one separator at 0 yet has one component; any other path has one more
    // than separators, e.g. ".\a\b" with 1 and 3 has size 3.
    if (is_root())
        return 1;
    return separators.size() + 1;
}

bool Path::is_absolute() const
{
    // operator[] runs first, so the empty path throws before text[0] is read; "C:\x" and "\x" are
    // absolute, ".\x" is not.
    return is_drive((*this)[0]) || text[0] == '\\';
}

std::string Path::operator[](int index) const
{
    Iterator i = begin();
    if (index >= 0)
    {
        for (int step = 0; step < index; ++step)
        {
            if (i == end())
                throw std::invalid_argument(index_error);
            ++i;
        }
        if (i == end())
            throw std::invalid_argument(index_error);
        return *i;
    }
    // For a negative index, -1 steps back once from end to the last component, -2 twice, and
    // stepping past begin throws.
    i = end();
    for (int step = 0; step > index; --step)
    {
        if (i == begin())
            throw std::invalid_argument(index_error);
        --i;
    }
    return *i;
}

bool Path::operator==(const Path &other) const
{
    return compare_nocase(text, other.text) == 0;
}

bool Path::operator<(const Path &other) const
{
    return compare_nocase(text, other.text) < 0;
}

bool Path::operator>(const Path &other) const
{
    return compare_nocase(text, other.text) > 0;
}

Path &Path::operator/=(const Path &other)
{
    // An absolute other replaces this path, e.g. ".\a" / "\b" gives "\b".
    if (other.is_absolute())
        return *this = other;
    // Joining a path to itself goes through a copy, as adding components would change the text its
    // iterator reads.
    if (&other == this)
        return *this /= Path(other);
    // Each component goes through add_component, so a ".." in other removes a name, e.g. ".\a\b" /
    // "..\c" gives ".\a\c".
    for (const std::string &name : other)
        add_component(name);
    return *this;
}

Path Path::operator/(const Path &other) const
{
    Path result = *this;
    result /= other;
    return result;
}

// Splits at '/' and '\'; only a separator at position 0 forms a component
// (the root), other empty stretches yield nothing.
void Path::init(const std::string &source)
{
    std::string::size_type start = 0;
    while (start < source.size())
    {
        std::string::size_type found = source.find_first_of("/\\", start);
        if (found == std::string::npos)
        {
            add_component(source.substr(start));
            return;
        }
        if (found > start)
            add_component(source.substr(start, found - start));
        else if (found == 0)
            add_component(source.substr(0, 1));
        start = found + 1;
    }
}

// The one place where paths are normalised.
void Path::add_component(const std::string &component)
{
    if (is_separator(component))
    {
        // After a drive, a separator cuts the path back to the drive, e.g. "C:\x" becomes "C:";
        // elsewhere the path becomes the root.
        if (starts_with_drive())
        {
            text.resize(2);
            separators.clear();
        }
        else
            make_root();
    }
    else if (is_drive(component))
    {
        text = component;
        separators.clear();
    }
    else if (component == "..")
        add_parent();
    else if (component == ".")
    {
        // A "." only starts an empty path; elsewhere it is dropped.
        if (empty())
            text = ".";
    }
    else
        add_name(component);
}

void Path::add_parent()
{
    if (empty() || text == ".")
    {
        text = "..";
        return;
    }
    if (is_root() || is_drive(text))
        return;
    std::string::size_type last_start = separators.empty() ? 0 : separators.back() + 1;
    // A last ".." cannot be cancelled, so another is appended: ".." then ".." gives "..\..".
    if (text.compare(last_start, std::string::npos, "..") == 0)
        add_name("..");
    else if (separators.empty())
        text = ".";
    else if (separators.back() == 0)
        make_root();
    else
    {
        // Otherwise the last separator and name are cut: ".\a\b" becomes ".\a", "C:\x" becomes
        // "C:".
        text.resize(separators.back());
        separators.pop_back();
    }
}

void Path::add_name(const std::string &name)
{
    // A relative path always begins with ".", so "a" is stored as ".\a", and str() shows that
    // form.
    if (empty())
        text = ".";
    if (!is_root())
    {
        separators.push_back(text.size());
        text += '\\';
    }
    text += name;
}

void Path::make_root()
{
    text = "\\";
    separators.assign(1, 0);
}

bool Path::is_root() const
{
    return text == "\\";
}

bool Path::starts_with_drive() const
{
    return !empty() && is_drive(component(0));
}

std::string Path::component(std::size_t index) const
{
    if (index == 0)
    {
        if (!separators.empty() && separators[0] == 0)
            return "\\";
        return text.substr(0, separators.empty() ? std::string::npos : separators[0]);
    }
    // Component n runs from after separator n-1 to separator n or the end; in "\a\b", separators 0
    // and 2, component 2 is "b".
    std::string::size_type start = separators[index - 1] + 1;
    if (index < separators.size())
        return text.substr(start, separators[index] - start);
    return text.substr(start);
}

std::ostream &operator<<(std::ostream &out, const Path &path)
{
    return out << path.str();
}

std::string basename(const Path &path)
{
    return path.empty() ? std::string() : path[-1];
}

Path dirname(const Path &path)
{
    if (path.empty())
        return Path();
    // The last component is dropped, so ".\a\b" gives ".\a"; a lone root or drive is its own
    // dirname, and a lone relative component gives ".".
    if (path.size() > 1)
        return Path(path, 0, path.size() - 1);
    return path.is_absolute() ? path : Path(".");
}

std::string extension(const std::string &name)
{
    std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string strip_extension(const std::string &name)
{
    return name.substr(0, name.rfind('.'));
}

Path relative(const Path &path, const Path &base)
{
    if (path.is_absolute() != base.is_absolute())
        throw std::invalid_argument("FS::relative");
    Path::Iterator i = path.begin();
    Path::Iterator j = base.begin();
    // Components are compared byte for byte here, unlike Path's case-insensitive ==.
    skip_shared(i, path, j, base);
    Path result;
    // One ".." per base component left, then path's remaining ones: "\a\c" from "\a\b" gives
    // "..\c".
    for (; j != base.end(); ++j)
        result /= Path("..");
    for (; i != path.end(); ++i)
        result /= Path(*i);
    return result;
}

Path common_ancestor(const Path &a, const Path &b)
{
    Path result;
    for (Path::Iterator i = a.begin(), j = b.begin(); i != a.end() && j != b.end() && *i == *j; ++i, ++j)
        result /= Path(*i);
    return result;
}

int descendant_depth(const Path &path, const Path &base)
{
    if (path.is_absolute() != base.is_absolute())
        throw std::invalid_argument("FS::descendant_depth");
    Path::Iterator i = path.begin();
    Path::Iterator j = base.begin();
    skip_shared(i, path, j, base);
    if (j != base.end())
        return -1;
    int depth = 0;
    for (; i != path.end(); ++i)
        ++depth;
    return depth;
}

} // namespace Vyn::FS
