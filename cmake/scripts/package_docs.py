#!/usr/bin/env python3
"""Writes a Debian package's copyright file (machine-readable format) from LICENSE, and its
changelog.gz from every entry of CHANGELOG.md, into OUTPUT_DIR.

CHANGELOG.md holds, below its title, one entry per release, newest first: a heading
"## VERSION - YYYY-MM-DD", then the changes as bullets "- text", each continued on the lines that
follow it up to a blank line. The newest entry must be for the project's version, so that no
package goes out without its changes written down.

With --source-date-epoch it prints instead the newest entry's date as seconds since 1970, the
time that the build stamps on its artefacts when neither git nor a source archive made by git
archive gives the commit's time.
"""
import argparse
import datetime
import email.utils
import gzip
import re
import sys
import textwrap
from pathlib import Path

WIDTH = 79
HEADING = re.compile(r"## (\d+\.\d+\.\d+) - (\d{4})-(\d{2})-(\d{2})")


class ChangelogError(Exception):
    pass


def copyright_file(licence_path, name):
    licence = Path(licence_path).read_text(encoding="utf-8")
    match = re.fullmatch(r"MIT License\n\nCopyright \(c\) ([^\n]+)\n\n(.*[^\n])\n*", licence,
                         re.DOTALL)
    if not match:
        raise ChangelogError(
            f"{licence_path}: expected 'MIT License', a copyright line and the licence text")
    holder, text = match.groups()
    # The licence is one paragraph of the header: each line indented, a blank line as " .".
    body = "".join(f" {line}\n" if line else " .\n" for line in text.split("\n"))
    return ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            f"Upstream-Name: {name}\n\nFiles: *\nCopyright: {holder}\nLicense: Expat\n{body}")


def read_releases(path):
    """The entries of CHANGELOG.md, newest first, as (version, date, [change, ...])."""
    releases = []
    changes = None
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").split("\n"), 1):
        where = f"{path}:{number}"
        if line.startswith("## "):
            match = HEADING.fullmatch(line)
            if not match:
                raise ChangelogError(
                    f"{where}: a release heading reads '## VERSION - YYYY-MM-DD', not '{line}'")
            version, year, month, day = match.groups()
            try:
                date = datetime.date(int(year), int(month), int(day))
            except ValueError:
                raise ChangelogError(f"{where}: no such date {year}-{month}-{day}") from None
            changes = []
            releases.append((version, date, changes))
        elif changes is None:
            pass  # the title and any introduction above the first entry
        elif line.startswith("- "):
            changes.append(line[2:])
        elif line.strip() and changes and not previous_blank:
            changes[-1] += " " + line.strip()
        elif line.strip():
            raise ChangelogError(
                f"{where}: expected a change '- text' or its continuation, not '{line}'")
        previous_blank = not line.strip()
    return releases


def check_order(path, releases, project_version):
    if not releases:
        raise ChangelogError(f"{path}: no release entry '## VERSION - YYYY-MM-DD'")
    for (newer, _, _), (older, _, _) in zip(releases, releases[1:]):
        if older == newer:
            raise ChangelogError(f"{path}: {older} appears twice")
        if version_key(older) > version_key(newer):
            raise ChangelogError(f"{path}: {older} follows {newer}; the entries go newest first")
    for version, _, changes in releases:
        if not changes:
            raise ChangelogError(f"{path}: the entry for {version} lists no changes")
    newest = releases[0][0]
    if newest != project_version:
        raise ChangelogError(
            f"{path}: the newest entry is for {newest}, but the project version is "
            f"{project_version}; add an entry '## {project_version} - YYYY-MM-DD' at the top")


def version_key(version):
    return tuple(int(part) for part in version.split("."))


def wrap_item(path, change):
    """One change as a '*' item of the Debian changelog, its code marks dropped."""
    words = [word for word in change.replace("`", "").split(" ") if word]
    item = textwrap.fill(" ".join(words), WIDTH, initial_indent="  * ", subsequent_indent="    ",
                         break_long_words=False, break_on_hyphens=False)
    for line in item.split("\n"):
        if len(line) > WIDTH:
            raise ChangelogError(f"{path}: a word too long for a line of the Debian changelog, "
                                 f"{len(line)} columns where {WIDTH} are allowed: '{line}'")
    return item


def debian_changelog(path, releases, source, maintainer):
    # Debian wants each entry's timestamp later than the one below it. Releases of the same day
    # take that day's first seconds, in order: the oldest 00:00:00, the next 00:00:01, and so on.
    entries = []
    for index, (version, date, changes) in enumerate(releases):
        later_same_day = sum(1 for _, other, _ in releases[index + 1:] if other == date)
        if later_same_day > 59:
            raise ChangelogError(f"{path}: more than 60 releases on {date}")
        # RFC 5322's date, as Debian's changelog has it, in English whatever the locale.
        stamp = email.utils.format_datetime(datetime.datetime.combine(
            date, datetime.time(second=later_same_day), datetime.timezone.utc))
        items = "".join(wrap_item(path, change) + "\n" for change in changes)
        entries.append(f"{source} ({version}) unstable; urgency=medium\n\n{items}\n"
                       f" -- {maintainer}  {stamp}\n")
    return "\n".join(entries)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--changelog", required=True)
    parser.add_argument("--source-date-epoch", action="store_true")
    parser.add_argument("--license")
    parser.add_argument("--name")
    parser.add_argument("--version")
    parser.add_argument("--source")
    parser.add_argument("--maintainer")
    parser.add_argument("--output-dir")
    args = parser.parse_args()
    try:
        releases = read_releases(args.changelog)
        if args.source_date_epoch:
            if not releases:
                raise ChangelogError(f"{args.changelog}: no release entry")
            newest = max(date for _, date, _ in releases)
            midnight = datetime.datetime.combine(newest, datetime.time(), datetime.timezone.utc)
            print(int(midnight.timestamp()))
            return 0
        for option in ("license", "name", "version", "source", "maintainer", "output_dir"):
            if getattr(args, option) is None:
                parser.error(f"--{option.replace('_', '-')} is required")
        check_order(args.changelog, releases, args.version)
        changelog = debian_changelog(args.changelog, releases, args.source, args.maintainer)
        copyright_text = copyright_file(args.license, args.name)
    except ChangelogError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    # The files' modes are the package's, whatever the builder's umask; the gzip header has no
    # name and no time: the package is the same bits from every build.
    output = Path(args.output_dir)
    output.mkdir(parents=True, exist_ok=True)
    output.chmod(0o755)
    (output / "copyright").write_text(copyright_text, encoding="utf-8")
    (output / "changelog.gz").write_bytes(
        gzip.compress(changelog.encode("utf-8"), compresslevel=9, mtime=0))
    for written in ("copyright", "changelog.gz"):
        (output / written).chmod(0o644)
    return 0


if __name__ == "__main__":
    sys.exit(main())
