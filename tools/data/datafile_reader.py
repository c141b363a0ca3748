"""Reads the engine's data-file text syntax into statements (for the checks).

Follows the text syntax byte by byte where the data set needs it: line and
block comments, double-quoted strings with C escapes, integers (decimal,
octal, hexadecimal), floats, words ("true" and "false" are booleans, other
words enumeration names) and the statement grammar
    keyword argument* ( "{" statement* "}" )? ";"
"""


class ParseError(Exception):
    pass


class Statement:
    def __init__(self, keyword, line):
        self.keyword = keyword
        self.line = line
        self.args = []        # (letter, value): letter is i, f, s, b or e
        self.sub = None       # None without a block

    @property
    def signature(self):
        return "".join(letter for letter, _ in self.args)

    def values(self):
        return [value for _, value in self.args]


def _unescape(text, line):
    out = bytearray()
    i = 0
    raw = text.encode("latin-1")
    simple = {ord("a"): 7, ord("b"): 8, ord("f"): 12, ord("n"): 10, ord("r"): 13, ord("t"): 9, ord("v"): 11,
              ord("\\"): 92, ord('"'): 34, ord("'"): 39}
    while i < len(raw):
        c = raw[i]
        if c != 92:
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(raw):
            raise ParseError("line %d: bad escape" % line)
        e = raw[i + 1]
        if e in simple:
            out.append(simple[e])
            i += 2
        elif e == ord("x"):
            out.append(int(raw[i + 2:i + 4].decode("ascii"), 16))
            i += 4
        elif ord("0") <= e <= ord("3"):
            out.append(int(raw[i + 1:i + 4].decode("ascii"), 8))
            i += 4
        else:
            raise ParseError("line %d: bad escape" % line)
    return bytes(out)


def tokenize(data):
    """Tokens (kind, value, line); kinds: special, string, integer, float, word."""
    text = data.decode("latin-1")
    tokens = []
    i, line, n = 0, 1, len(text)
    delimiters = " \t\n\r\v\f{};/"
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c in " \t\r\v\f":
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            if end < 0:
                raise ParseError("line %d: line comment without a final line feed" % line)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 1)
            if end < 0:
                raise ParseError("line %d: unfinished block comment" % line)
            line += text.count("\n", i, end)
            i = end + 2
        elif c in "{};":
            tokens.append(("special", c, line))
            i += 1
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            if j >= n:
                raise ParseError("line %d: unfinished string" % line)
            tokens.append(("string", _unescape(text[i + 1:j], line), line))
            line += text.count("\n", i, j)
            i = j + 1
            if i < n and text[i] not in delimiters:
                raise ParseError("line %d: no delimiter after a string" % line)
        else:
            j = i
            while j < n and text[j] not in delimiters:
                j += 1
            word = text[i:j]
            tokens.append(_classify(word, line))
            i = j
    return tokens


def _classify(word, line):
    if word[0].isalpha() or word[0] in "_\\":
        if not all(ch.isalnum() or ch in "_-" for ch in word.lstrip("\\")):
            raise ParseError("line %d: bad word %r" % (line, word))
        word = word[1:] if word.startswith("\\") else word
        if word in ("true", "false"):
            return ("bool", word == "true", line)
        return ("word", word, line)
    body = word[1:] if word[0] in "+-" else word
    try:
        if body.startswith("0x"):
            return ("integer", int(word, 16), line)
        if all(ch.isdigit() for ch in body) and body:
            if len(body) > 1 and body[0] == "0":
                return ("integer", int(word, 8), line)
            return ("integer", int(word), line)
        return ("float", float(word), line)
    except ValueError:
        raise ParseError("line %d: bad token %r" % (line, word))


LETTERS = {"integer": "i", "float": "f", "string": "s", "bool": "b", "word": "e"}


def parse(data):
    """The top-level statements of a data file (bytes)."""
    tokens = tokenize(data)
    pos = 0

    def statement():
        nonlocal pos
        kind, value, line = tokens[pos]
        if kind != "word":
            raise ParseError("line %d: expected a keyword, got %r" % (line, value))
        stmt = Statement(value, line)
        pos += 1
        while True:
            if pos >= len(tokens):
                raise ParseError("line %d: statement %s not ended" % (line, stmt.keyword))
            kind, value, tline = tokens[pos]
            pos += 1
            if kind == "special":
                if value == ";":
                    return stmt
                if value == "{":
                    break
                raise ParseError("line %d: unexpected %r" % (tline, value))
            stmt.args.append((LETTERS[kind], value))
        stmt.sub = []
        while True:
            if pos >= len(tokens):
                raise ParseError("line %d: block of %s not closed" % (line, stmt.keyword))
            if tokens[pos][0] == "special" and tokens[pos][1] == "}":
                pos += 1
                break
            stmt.sub.append(statement())
        if pos >= len(tokens) or tokens[pos][:2] != ("special", ";"):
            raise ParseError("line %d: expected ';' after the block of %s" % (line, stmt.keyword))
        pos += 1
        return stmt

    statements = []
    while pos < len(tokens):
        statements.append(statement())
    return statements
