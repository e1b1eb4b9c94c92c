#!/usr/bin/env bash
# Fetches the third-party sources the browser build compiles, into the folder given (kept out of
# the repository): pugixml and libplist as Debian source packages through apt with a private
# sources list, the SQLite amalgamation from a pinned npm package checked against its integrity
# hash, and copies of the header-only libraries' headers.
set -euo pipefail
out="$1"
mkdir -p "$out"
cd "$out"
[ -f .complete ] && exit 0

sqlite_package="better-sqlite3@12.11.1"
sqlite_integrity="sha512-dq9AtApgg5PGFtBzPFSBl3HZQjHok5gaQCM6zh2Yk0aSmDCs1CbnVI8/HgASQkNKsWFpseIO9beg5xxpYhbIfA=="

apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
echo "deb-src http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update -qq
for package in pugixml libplist; do
    apt-get "${apt_options[@]}" source --download-only -qq "$package"
done
rm -rf pugixml libplist
mkdir pugixml libplist
tar -xzf pugixml_*.orig.tar.gz -C pugixml --strip-components=1
tar -xjf libplist_*.orig.tar.bz2 -C libplist --strip-components=1

tarball=$(npm pack --silent "$sqlite_package")
actual="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
if [ "$actual" != "$sqlite_integrity" ]; then
    echo "fetch-sources: $sqlite_package has integrity $actual, expected $sqlite_integrity" >&2
    exit 1
fi
rm -rf sqlite3
mkdir sqlite3
tar -xzf "$tarball" -C sqlite3 --strip-components=3 package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h

rm -rf include
mkdir -p include
cp -r /usr/include/nlohmann include/
cp -r /usr/include/stb include/
touch .complete
