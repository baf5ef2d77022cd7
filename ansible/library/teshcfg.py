#!/usr/bin/python3
# Ansible module for the Tesh Door's configuration file. It drives the teshcfg binary, which
# loads, checks and saves the file exactly as its editor does; the module never reads or writes
# the file itself.
#
# Copyright (c) teshcfg maintainers; Expat licence (see /usr/share/doc/teshcfg/copyright).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: teshcfg
short_description: Set the settings of a Tesh Door configuration file
description:
  - Sets settings of the Tesh Door's fourteen-line DOS-format configuration file (the C(DOOR.CFG)
    of a BBS node) with the C(teshcfg) program, which must be installed on the managed host.
  - Each value is put into its field as typing it into teshcfg's dialog would, and the file is
    saved as the dialog's "Save & Exit" saves it (C(teshcfg --set)). A value the program
    refuses fails the task with the program's message and leaves the file as it was.
  - The task reports C(changed) exactly when the file's bytes change; running it again is C(ok).
  - A file that does not exist, in a folder that does, is created from the defaults.
  - Supports check mode (nothing is written; what would change is reported) and diff mode (the
    settings before and after, one C(Name=Value) line each).
version_added: "1.0.0"
author: teshcfg maintainers
options:
  path:
    description:
      - The configuration file. As teshcfg does, a name that exists only in another letter case
        in its folder is taken for that file.
    type: path
    required: true
    aliases: [dest]
  settings:
    description:
      - The settings to set, by field name (in any letter case) to value, as C(teshcfg --set
        Name=Value) takes them.
      - The field names are C(BbsName), C(SysopFirstName), C(SysopLastName), C(DropFilePath),
        C(DropFileName), C(QuietLocally), C(LockedBaud), C(MaxMinutes), C(InactivityMinutes),
        C(OverrideIrqPort), C(OverrideIrq), C(OverridePort), C(SysopSecurity),
        C(TotalGuesses) and C(CountCorrectGuesses). An unknown name fails the task before the
        file is read.
      - A boolean (YAML's C(yes), C(true)) is given as C(yes) or C(no), a number as its digits,
        a null as an empty value.
      - Empty (the default), the file is only read and its settings returned.
    type: dict
    default: {}
  backup:
    description:
      - Keep the file a change replaces beside it as C(FILE~) (C(teshcfg --backup)). Nothing is
        kept when nothing changes or the file is new.
    type: bool
    default: false
  raw:
    description:
      - Store the bytes of each value as the file's own, unchanged (C(teshcfg --raw)). Without
        it, each character is stored as its code page 437 byte, as the dialog stores a typed
        character, and a character that code page 437 lacks is refused.
    type: bool
    default: false
  executable:
    description:
      - The teshcfg program to run; without it, C(teshcfg) is looked up in the C(PATH).
    type: path
notes:
  - The settings returned are those loading reads, as C(teshcfg --print --json) prints them, so
    a value may read otherwise than it was given (an override port of C(3f8) reads C(3F8)).
  - In check mode, I(settings) holds the values as they would be saved.
  - What teshcfg says of a value that loading will read otherwise (a port of C(3f8) loads as
    C(3F8)) becomes a warning of the task.
requirements:
  - teshcfg on the managed host
seealso:
  - name: teshcfg(1)
    description: The manual page of the program the module runs.
    link: file:///usr/share/man/man1/teshcfg.1.gz
"""

EXAMPLES = r"""
- name: Give every node the BBS's name and an hour and a half in the door
  teshcfg:
    path: "/bbs/node{{ item }}/DOOR.CFG"
    settings:
      BbsName: Night Owl BBS
      MaxMinutes: 90
      QuietLocally: yes
    backup: true
  loop: [1, 2, 3]

- name: Use COM1's interrupt and port
  teshcfg:
    path: /bbs/node1/DOOR.CFG
    settings:
      OverrideIrqPort: yes
      OverrideIrq: 4
      OverridePort: 3F8

- name: Read a node's settings without changing them
  teshcfg:
    path: /bbs/node1/DOOR.CFG
  register: node1

- name: Show its time limit
  debug:
    msg: "{{ node1.settings.MaxMinutes }} minutes"
"""

RETURN = r"""
settings:
  description: Every setting of the file after the task, as loading reads it (in check mode,
    as it would be saved).
  returned: success
  type: dict
  sample: {"BbsName": "Night Owl BBS", "MaxMinutes": "90", "QuietLocally": "YES"}
changed_fields:
  description: The names of the settings whose line in the file changed (would change, in check
    mode), in the file's order. Empty when nothing changed, and also when only the file's layout
    changed (padding, line ends, missing lines).
  returned: success
  type: list
  elements: str
  sample: ["BbsName", "MaxMinutes"]
backup_file:
  description: The copy of the file as it was before the change, kept with I(backup).
  returned: changed and a backup was made
  type: str
  sample: /bbs/node1/DOOR.CFG~
"""

import json
import os

from ansible.module_utils.basic import AnsibleModule
from ansible.module_utils.common.text.converters import to_text

# The file's settings in its order. A test holds the list to what the binary prints.
FIELDS = (
    "BbsName",
    "SysopFirstName",
    "SysopLastName",
    "DropFilePath",
    "DropFileName",
    "QuietLocally",
    "LockedBaud",
    "MaxMinutes",
    "InactivityMinutes",
    "OverrideIrqPort",
    "OverrideIrq",
    "OverridePort",
    "SysopSecurity",
    "TotalGuesses",
    "CountCorrectGuesses",
)

# teshcfg's exit codes: a missing file, for reading.
NO_SUCH_FILE = 3


def field_name(module, name):
    """The field's own spelling of Name, given in any letter case; fails on an unknown one."""
    for field in FIELDS:
        if field.lower() == name.lower():
            return field
    module.fail_json(
        msg="unknown field %r; the fields are %s" % (name, ", ".join(FIELDS)),
        field=name,
    )
    return None


def value_text(module, field, value):
    """The text that --set takes for a value as YAML gives it."""
    if isinstance(value, (dict, list)):
        module.fail_json(msg="%s: the value must be a text, a number or a boolean" % field)
    if value is None:
        return ""
    if isinstance(value, bool):
        return "yes" if value else "no"
    return to_text(value, errors="surrogate_or_strict")


class Teshcfg:
    """The teshcfg program, run on one file."""

    def __init__(self, module, program, path):
        self.module = module
        self.program = program
        self.path = path

    def run(self, options):
        # A C.UTF-8 locale, so that values are taken as UTF-8 characters; TESHCFG_BACKUP empty,
        # so that only the task's backup option keeps a backup. "--" ends the options: the path
        # may begin with "-".
        return self.module.run_command(
            [self.program] + options + ["--", self.path],
            environ_update={"LC_ALL": "C.UTF-8", "TESHCFG_BACKUP": ""},
        )

    def fail(self, what, rc, err):
        self.module.fail_json(
            msg=to_text(err).strip() or "teshcfg %s failed with exit status %d" % (what, rc),
            rc=rc,
            stderr=err,
        )

    def settings(self):
        """Every setting as loading reads it; None when there is no file."""
        rc, out, err = self.run(["--print", "--json"])
        if rc == NO_SUCH_FILE and not os.path.lexists(self.path):
            return None
        if rc != 0:
            self.fail("--print", rc, err)
        try:
            return json.loads(out)
        except ValueError as error:
            self.module.fail_json(msg="teshcfg --print --json wrote no JSON: %s" % error)
        return None

    def set(self, settings, options):
        """Runs --set with Options (--dry-run or --changed); gives the changes' lines and the
        warnings."""
        arguments = []
        for field, value in settings:
            arguments += ["--set", "%s=%s" % (field, value)]
        rc, out, err = self.run(arguments + options)
        if rc != 0:
            self.fail("--set", rc, err)
        warnings = [line for line in to_text(err).splitlines() if line.strip()]
        return [line for line in to_text(out).splitlines() if line], warnings


def changes_of(lines):
    """The fields and new values of the lines of --dry-run and --changed, "Name: old -> new";
    a line of "-" stands for the layout alone."""
    changes = {}
    for line in lines:
        name, colon, rest = line.partition(": ")
        if colon and name in FIELDS:
            old, arrow, new = rest.rpartition(" -> ")
            changes[name] = new if arrow else ""
    return changes


def as_lines(settings):
    if settings is None:
        return ""
    return "".join("%s=%s\n" % (field, settings.get(field, "")) for field in FIELDS)


def backup_path(path):
    """Where --backup kept the file's copy: beside the file a link at Path leads to, under the
    name the folder holds (the file's own letter case)."""
    real = os.path.realpath(path)
    if os.path.lexists(real + "~"):
        return real + "~"
    folder, name = os.path.split(real)
    for entry in os.listdir(folder or "."):
        if entry.lower() == (name + "~").lower():
            return os.path.join(folder, entry)
    return None


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True, aliases=["dest"]),
            settings=dict(type="dict", default={}),
            backup=dict(type="bool", default=False),
            raw=dict(type="bool", default=False),
            executable=dict(type="path"),
        ),
        supports_check_mode=True,
    )
    path = module.params["path"]
    wanted = [
        (field_name(module, name), value)
        for name, value in (module.params["settings"] or {}).items()
    ]
    wanted = [(field, value_text(module, field, value)) for field, value in wanted]
    program = module.params["executable"] or module.get_bin_path("teshcfg", required=True)
    if not os.access(program, os.X_OK):
        module.fail_json(msg="cannot run teshcfg as %s: no such program" % program)

    teshcfg = Teshcfg(module, program, path)
    before = teshcfg.settings()
    result = dict(changed=False, changed_fields=[], settings=before or {})
    if not wanted:
        if before is None:
            module.fail_json(msg="%s: no such file" % path)
        module.exit_json(**result)

    options = ["--raw"] if module.params["raw"] else []
    if module.check_mode:
        lines, warnings = teshcfg.set(wanted, options + ["--dry-run"])
        changes = changes_of(lines)
        after = dict(before or {})
        after.update(changes)
        if before is None:
            after = dict((field, changes.get(field, "")) for field in FIELDS)
    else:
        if module.params["backup"]:
            options.append("--backup")
        lines, warnings = teshcfg.set(wanted, options + ["--changed"])
        changes = changes_of(lines)
        after = teshcfg.settings()
        if lines and module.params["backup"] and before is not None:
            result["backup_file"] = backup_path(path)

    for warning in warnings:
        module.warn(warning)
    result["changed"] = bool(lines)
    result["changed_fields"] = [field for field in FIELDS if field in changes]
    result["settings"] = after or {}
    if module._diff:
        result["diff"] = dict(
            before_header=path,
            after_header=path,
            before=as_lines(before),
            after=as_lines(after),
        )
    module.exit_json(**result)


if __name__ == "__main__":
    main()
