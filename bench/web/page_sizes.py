#!/usr/bin/env python3
"""The web page's download, file by file: bytes as built and gzipped (level 6,
as a web server compresses on the fly), and the total of every file a first
visit fetches (the service worker fetches them all to keep them).

  python3 bench/web/page_sizes.py [DIST] [--budget BYTES]

With --budget, exits with status 1 when the gzipped total is over BYTES.
"""
import argparse
import gzip
import pathlib
import sys


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dist", nargs="?", default=str(here / "../../build/web/dist"))
    parser.add_argument("--budget", type=int, help="most gzipped bytes in all")
    args = parser.parse_args()
    dist = pathlib.Path(args.dist)
    files = sorted(p for p in dist.iterdir() if p.is_file()) if dist.is_dir() else []
    if not files:
        print(f"page_sizes: {dist}: no page here (build the web preset first)", file=sys.stderr)
        return 2
    total = total_gz = 0
    print(f"{'file':<26}{'bytes':>12}{'gzipped':>12}")
    for path in files:
        data = path.read_bytes()
        packed = len(gzip.compress(data, compresslevel=6, mtime=0))
        total += len(data)
        total_gz += packed
        print(f"{path.name:<26}{len(data):>12,}{packed:>12,}")
    print(f"{'all ' + str(len(files)) + ' files':<26}{total:>12,}{total_gz:>12,}")
    if args.budget is not None and total_gz > args.budget:
        print(f"page_sizes: {total_gz:,} bytes gzipped, over the {args.budget:,} allowed",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
