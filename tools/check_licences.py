#!/usr/bin/env python3
"""Checks that a package's folder carries the program's licence and a notice for
every file it holds.

    tools/check_licences.py FOLDER NOTICES [--licence REL=SOURCE] [--expect PATH=NAME]...
                            [--texts-in DIR]

FOLDER is the package's content as it lands on the machine (the Debian package
unpacked at /, the Windows folder Labworks); NOTICES, a path inside FOLDER, is its
machine-readable copyright file (https://www.debian.org/doc/packaging-manuals/
copyright-format/1.0/), whose Files paragraphs name the folder's files relative
to FOLDER. Checked:

- REL, the program's licence, is in FOLDER and is SOURCE word for word;
- PATH (the program) is under the licence NAME, among others;
- every file of FOLDER matches a Files paragraph (the last that matches tells
  its licence, as the format says), and every pattern matches a file;
- every licence a Files paragraph names has a License paragraph of its own;
- every file NOTICES names is there: relative to FOLDER, or on this machine for
  an absolute path (/usr/share/common-licenses/... on Debian);
- with --texts-in DIR (a system without /usr/share/common-licenses): every
  licence text that a file of FOLDER refers to as /usr/share/common-licenses/NAME
  is in FOLDER as DIR/NAME.txt.

Prints one line per fault and ends with 1 when there is any.
"""

import argparse
import fnmatch
import os
import re
import sys


def paragraphs(text):
    """The paragraphs of a copyright file, as lists of (field, value) with each
    continuation line joined to its field's value by a newline."""
    result = []
    fields = []
    for line in text.splitlines():
        if not line.strip():
            if fields:
                result.append(fields)
            fields = []
        elif line[0] in ' \t' and fields:
            field, value = fields[-1]
            fields[-1] = (field, value + '\n' + line.strip())
        elif ':' in line:
            field, value = line.split(':', 1)
            fields.append((field.strip(), value.strip()))
        else:
            raise ValueError('not a field: ' + line)
    if fields:
        result.append(fields)
    return result


def licence_names(expression):
    """The licences of a License field's first line: "A or B", "A and B" give
    both; "A WITH E" and "A with E exception" stay one name."""
    return [name.strip() for name in re.split(r'\s+(?:or|and)\s+', expression) if name.strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder')
    parser.add_argument('notices')
    parser.add_argument('--licence', help='REL=SOURCE')
    parser.add_argument('--expect', action='append', default=[], help='PATH=NAME')
    parser.add_argument('--texts-in')
    args = parser.parse_args()

    folder = os.path.abspath(args.folder)
    faults = []

    files = []
    for root, _, names in os.walk(folder):
        for name in names:
            files.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, '/'))
    files.sort()

    if args.licence:
        rel, source = args.licence.split('=', 1)
        licence = os.path.join(folder, rel)
        if not os.path.isfile(licence):
            faults.append(f'{rel}: the program\'s licence is missing')
        else:
            with open(licence, 'rb') as a, open(source, 'rb') as b:
                if a.read() != b.read():
                    faults.append(f'{rel} is not {source}')

    notices_path = os.path.join(folder, args.notices)
    if not os.path.isfile(notices_path):
        print(f'FAIL  {args.notices}: missing')
        return 1
    with open(notices_path, encoding='utf-8') as f:
        notices = f.read()
    try:
        parts = paragraphs(notices)
    except ValueError as e:
        print(f'FAIL  {args.notices}: {e}')
        return 1
    if not parts or not dict(parts[0]).get('Format', '').startswith('https://www.debian.org/doc/packaging-manuals/copyright-format/1.0'):
        faults.append(f'{args.notices}: its first paragraph names no Format')

    stanzas = []      # (patterns, licence names)
    defined = set()   # licences with a paragraph of their own
    for part in parts[1:]:
        fields = dict(part)
        if 'Files' in fields:
            if 'Copyright' not in fields or 'License' not in fields:
                faults.append(f'{args.notices}: Files {fields["Files"]!r} has no Copyright or no License')
                continue
            stanzas.append((fields['Files'].split(), licence_names(fields['License'].split('\n')[0])))
        elif 'License' in fields:
            name, _, body = fields['License'].partition('\n')
            if not body.strip():
                faults.append(f'{args.notices}: the License paragraph {name!r} has no text')
            defined.add(name.strip())

    for expected in args.expect:
        if expected.split('=', 1)[0] not in files:
            faults.append(f'{expected.split("=", 1)[0]}: missing')

    used = set()
    for path in files:
        matching = [s for s in stanzas if any(fnmatch.fnmatchcase(path, p) for p in s[0])]
        if not matching:
            faults.append(f'{path}: no Files paragraph names it')
        for expected in args.expect:
            wanted_path, wanted = expected.split('=', 1)
            if path == wanted_path and (not matching or wanted not in matching[-1][1]):
                faults.append(f'{path} is not under {wanted}')
    for patterns, names in stanzas:
        for pattern in patterns:
            if pattern != '*' and not any(fnmatch.fnmatchcase(path, pattern) for path in files):
                faults.append(f'{args.notices}: {pattern} matches no file')
        for name in names:
            used.add(name)
    for name in sorted(used - defined):
        faults.append(f'{args.notices}: the licence {name!r} has no License paragraph')

    # Files the notices name, e.g. "licenses/LGPL-3.txt" or "/usr/share/common-licenses/GPL-3".
    for named in sorted(set(re.findall(r'(?<![\w/.:-])((?:/usr/share/[\w.+/-]*\w)|(?:[\w.+-]+/)*[\w.+-]+\.txt)\b', notices))):
        if not (os.path.exists(named) if named.startswith('/') else os.path.isfile(os.path.join(folder, named))):
            faults.append(f'{args.notices} names {named}, which is not there')

    if args.texts_in:
        for path in files:
            try:
                with open(os.path.join(folder, path), encoding='utf-8') as f:
                    text = f.read()
            except (UnicodeDecodeError, OSError):
                continue
            for name in sorted(set(re.findall(r'/usr/share/common-licenses/([A-Za-z0-9+-]+(?:\.[0-9]+)*)', text))):
                wanted = f'{args.texts_in}/{name}.txt'
                if wanted not in files:
                    faults.append(f'{path} refers to /usr/share/common-licenses/{name}, and {wanted} is missing')

    for fault in faults:
        print(f'FAIL  {fault}')
    if not faults:
        print(f'ok    {len(files)} files, each under a licence that {args.notices} names')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
