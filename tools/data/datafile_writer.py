"""Statements of the engine's data-file text syntax, written deterministically.

A statement is Stmt(keyword, *args, sub=[...]); arguments are Python values:
int, float, str (a quoted string), bool, Sym (a bare word such as an
enumeration name) or bytes (a quoted string of raw bytes)."""


class Sym:
    """A bare word: enumeration names such as TRIANGLES or LEQUAL."""

    def __init__(self, name):
        self.name = name

    def __eq__(self, other):
        return isinstance(other, Sym) and other.name == self.name

    def __hash__(self):
        return hash(self.name)

    def __repr__(self):
        return "Sym(%r)" % self.name


class Stmt:
    def __init__(self, keyword, *args, sub=None):
        self.keyword = keyword
        self.args = list(args)
        self.sub = sub  # None: no block; a list (maybe empty): a block

    def __repr__(self):
        return "Stmt(%r, %r, sub=%r)" % (self.keyword, self.args, self.sub)


def format_float(value):
    """Six decimals at most, always with a point, never "-0.0"."""
    text = ("%.6f" % value).rstrip("0")
    if text.endswith("."):
        text += "0"
    if text in ("-0.0", "-0."):
        text = "0.0"
    return text


def quote(data):
    """A string literal; bytes outside printable ASCII become \\xHH."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    out = ['"']
    for byte in data:
        ch = chr(byte)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append("\\x%02x" % byte)
    out.append('"')
    return "".join(out)


def format_arg(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return format_float(value)
    if isinstance(value, Sym):
        return value.name
    if isinstance(value, (str, bytes)):
        return quote(value)
    raise TypeError("no data-file form for %r" % (value,))


def format_statement(stmt, depth=0):
    indent = "\t" * depth
    head = indent + " ".join([stmt.keyword] + [format_arg(a) for a in stmt.args])
    if stmt.sub is None:
        return head + ";\n"
    lines = [head + "\n", indent + "{\n"]
    for child in stmt.sub:
        lines.append(format_statement(child, depth + 1))
    lines.append(indent + "};\n")
    return "".join(lines)


def format_file(statements, comment=None):
    parts = []
    if comment:
        for line in comment.splitlines():
            parts.append("// " + line + "\n" if line else "//\n")
    for stmt in statements:
        parts.append(format_statement(stmt))
    return "".join(parts)
