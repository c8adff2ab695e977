#!/bin/sh
# The package installs itself as a person does it from a Linux shell: `velora mkdisks` builds the
# distribution disks from the build, `velora install --yes` installs them into the current
# directory with nobody at the keyboard, and the installed command runs through the host.
# usage: install_command_test.sh VELORA PACKAGE-DIR
velora=$1
package=$2
. "$(dirname "$0")/shell_test_kit.sh"
mkdir "$work/c"
cd "$work/c" || exit 1

expect 0 'DISK2' '' -- "$velora" mkdisks disks
[ -f disks/DISK1/INSTALL.EXE ] || fail "INSTALL.EXE is not on disk 1 as it is"
grep -q '^#velora.files,0:' disks/DISK1/appsetup.inf || fail "no copy list in appsetup.inf"
[ -f disks/DISK1/appsetup.inf ] && grep -q '2=.,"Velora Disk 2"' disks/DISK1/appsetup.inf ||
    fail "disk 2 is not in appsetup.inf"
ls disks/DISK*/TOCRLF.EX_ >/dev/null 2>&1 || fail "TOCRLF.EX_ is on no disk"

expect 0 'installed in C:\\VELORA' '' -- "$velora" install disks/DISK1 --yes
for module in TOCRLF.EXE PICKAPP.EXE BWCC.DLL; do
    cmp -s "VELORA/$module" "$package/$module" || fail "VELORA/$module is not the package's"
done
[ ! -e VELORA/PROGMAN.EXE ] || fail "Program Manager was installed"
groups="$work/state/velora/WINDOWS/PROGMAN.GRP"
grep -q 'C:\\VELORA\\TOCRLF.EXE' "$groups" || fail "no item for TOCRLF: $(cat "$groups")"

# The installed command through the host; the package folder is empty, so only C:\VELORA has it.
mkdir empty && printf 'one\ntwo\n' >notes.txt
printf 'C:\\VELORA\\TOCRLF.EXE notes.txt\nexit\n' >typed
expect 0 '' '' -- sh -c "\"$velora\" --package-dir empty <typed"
[ "$(od -An -c notes.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] || fail "notes.txt: $(od -c notes.txt)"

expect 0 '' '' -- "$velora" install disks/DISK1 --yes
[ "$(grep -c 'Velora Tools' "$groups")" -eq 1 ] || fail "a second run doubled the group"

mkdir other
expect 1 '' 'Setup needs the following disk: Velora Disk 2' -- \
    "$velora" install disks/DISK1 --yes --disks other
expect 2 '' 'holds no INSTALL.EXE' -- "$velora" install other --yes
expect 2 '' 'mkdisks expects' -- "$velora" mkdisks

[ "$failures" -eq 0 ] && echo "install command: all passed"
finish
