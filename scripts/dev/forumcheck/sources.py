# SPDX-License-Identifier: MIT
"""Obtains the forums' own code at run time, into a cache folder outside the repository.

Each forum is a set of git repositories at a release tag, cloned shallow from GitHub. The URL of
any of them can be replaced (a local mirror, another host) with --source REPO=URL, and a whole
forum folder that is already there can be given with --forum-dir FORUM=DIR. A source that is a
local git directory (a bare mirror, possibly without its largest files) is exported file by file
at the tag instead, skipping the blobs it lacks. Nothing here is
copied into the repository: the drivers in php/ load the code from the cache.
"""

import json
import os
import subprocess

# The release each forum is checked against. phpBB's libraries follow its own composer.lock.
FORUM_REPOSITORIES = {
    "phpbb": [("phpbb/phpbb", "release-3.3.15")],
    "mybb": [("mybb/mybb", "mybb_1837")],
    "smf": [("SimpleMachines/SMF", "v2.1.4")],
}
# composer package name -> GitHub repository, for the libraries phpBB's lock file names.
PHPBB_LIBRARIES = {
    "s9e/text-formatter": "s9e/TextFormatter",
    "s9e/regexp-builder": "s9e/RegexpBuilder",
    "s9e/sweetdom": "s9e/SweetDOM",
}


def default_cache():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "tagwright-forumcheck")


def folder_name(repository, tag):
    return repository.replace("/", "+") + "@" + tag


class Sources:
    """Where each forum's code is; clones what is missing."""

    def __init__(self, cache, urls=None, forum_dirs=None):
        self.cache = cache
        self.urls = urls or {}
        self.forum_dirs = forum_dirs or {}

    def url(self, repository):
        return self.urls.get(repository, "https://github.com/%s.git" % repository)

    def clone(self, repository, tag):
        target = os.path.join(self.cache, folder_name(repository, tag))
        if not os.path.isdir(target):
            os.makedirs(self.cache, exist_ok=True)
            url = self.url(repository)
            if os.path.isdir(url):
                export_tree(url, tag, target + ".part")
            else:
                subprocess.run(["git", "clone", "--quiet", "--depth", "1", "--branch", tag,
                                url, target + ".part"], check=True)
            os.rename(target + ".part", target)
        return target

    def forum(self, name):
        """The folder of the forum's main repository, and of each library it needs."""
        if name in self.forum_dirs:
            main = self.forum_dirs[name]
        else:
            repository, tag = FORUM_REPOSITORIES[name][0]
            main = self.clone(repository, tag)
        libraries = {}
        if name == "phpbb":
            libraries = self.phpbb_libraries(main)
        return main, libraries

    def phpbb_libraries(self, main):
        with open(os.path.join(main, "phpBB", "composer.lock"), encoding="utf-8") as f:
            lock = json.load(f)
        folders = {}
        for package in lock["packages"]:
            repository = PHPBB_LIBRARIES.get(package["name"])
            if repository:
                folders[package["name"]] = self.clone(repository, package["version"])
        missing = set(PHPBB_LIBRARIES) - set(folders)
        if missing:
            raise RuntimeError("phpBB's composer.lock names no version of " + ", ".join(sorted(missing)))
        return folders


def export_tree(git_dir, tag, target):
    """Writes the files of TAG in the git directory GIT_DIR under TARGET, skipping absent blobs."""
    listing = subprocess.run(["git", "--git-dir", git_dir, "ls-tree", "-r", "-z", tag],
                             check=True, capture_output=True).stdout.split(b"\0")
    entries = []
    for line in listing:
        if not line:
            continue
        meta, path = line.split(b"\t", 1)
        mode, kind, sha = meta.split()
        if kind == b"blob" and mode != b"120000":
            entries.append((sha, path.decode()))
    batch = subprocess.Popen(["git", "--git-dir", git_dir, "cat-file", "--batch"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    for sha, path in entries:
        batch.stdin.write(sha + b"\n")
        batch.stdin.flush()
        header = batch.stdout.readline().split()
        if header[-1] == b"missing":
            continue
        data = batch.stdout.read(int(header[2]))
        batch.stdout.read(1)
        destination = os.path.join(target, path)
        os.makedirs(os.path.dirname(destination), exist_ok=True)
        with open(destination, "wb") as f:
            f.write(data)
    batch.stdin.close()
    batch.wait()
