# korvane-sum's console cases, one per line:
#   case_ NAME 'KORVANE-SUM ARGUMENTS' 'COREUTILS COMMAND' [STDIN-FILE]
# Both run in the same tree (make_expected.sh); the arguments are split as
# bash splits them, without wildcard expansion (korvane-sum expands its
# own). The command's standard output, error and exit code are what
# korvane-sum must give, byte for byte.

# Printing digests: each kind, the forms of the lines, standard input.
case_ kind_md5 '-a md5 a "a b" empty big' 'md5sum a "a b" empty big'
case_ kind_sha1 '-a sha1 a "a b" empty big' 'sha1sum a "a b" empty big'
case_ kind_sha256 '-a sha256 a "a b" empty big' 'sha256sum a "a b" empty big'
case_ kind_sha384 '-a SHA384 a "a b" empty big' 'sha384sum a "a b" empty big'
case_ kind_sha512 '--algorithm=sha-512 a "a b" empty big' 'sha512sum a "a b" empty big'
case_ default_kind 'a' 'sha256sum a'
case_ binary '-b a big' 'sha256sum -b a big'
case_ text_after_binary '-b -t a' 'sha256sum -b -t a'
case_ tag '--tag a "a b"' 'sha256sum --tag a "a b"'
case_ tag_md5 '-a md5 --tag a empty' 'md5sum --tag a empty'
case_ tag_then_text '-t --tag a' 'sha256sum -t --tag a'
case_ untagged '--tag --untagged a' 'sha256sum a'
case_ zero '-z a "a b" big' 'sha256sum -z a "a b" big'
case_ zero_tag '-z --tag a' 'sha256sum -z --tag a'
case_ unicode_names '"é漢字.txt" 😀 "it'"'"'s"' 'sha256sum "é漢字.txt" 😀 "it'"'"'s"'
case_ stdin_alone '' 'sha256sum' big
case_ stdin_dash '-a sha1 - a' 'sha1sum - a' a
case_ stdin_twice '- -' 'sha256sum - -' a
case_ stdin_tag '--tag -' 'sha256sum --tag -' a
case_ stdin_binary '-b' 'sha256sum -b' empty
case_ several_kinds '-a md5 -a sha1 -a md5 a big' 'for f in a big; do md5sum $f; sha1sum $f; done'
case_ several_kinds_tag '--tag -a sha512 -a sha256 a' 'sha512sum --tag a; sha256sum --tag a'
case_ jobs_one '-j 1 big a "a b" empty' 'sha256sum big a "a b" empty'
case_ jobs_many '--jobs=5 big a "a b" empty big' 'sha256sum big a "a b" empty big'
case_ wildcard '-a md5 *.sums' 'md5sum *.sums'
case_ wildcard_no_match 'nomatch*' 'sha256sum "nomatch*"'
case_ abbreviated '--ta --bin a' 'sha256sum --ta --bin a'
case_ end_of_options '-- -c a' 'sha256sum -- -c a'

# Files that cannot be read, and bad options.
case_ missing 'a nosuch "a bx" "it'"'"'s gone" "#x" a\$b ""' 'sha256sum a nosuch "a bx" "it'"'"'s gone" "#x" a\$b ""'
case_ folder 'dir a' 'sha256sum dir a'
case_ unknown_long '--foo a' 'sha256sum --foo a'
case_ unknown_short '-x a' 'sha256sum -x a'
case_ ambiguous '--st a' 'sha256sum --st a'
case_ no_value_allowed '--check=x a' 'sha256sum --check=x a'
case_ value_missing_short '-a' 'cksum -a'
case_ value_missing_long '--algorithm' 'cksum --algorithm'
case_ tag_text '--tag -t a' 'sha256sum --tag -t a'
case_ status_without_check '--status a' 'sha256sum --status a'
case_ quiet_without_check '--status --quiet a' 'sha256sum --status --quiet a'
case_ strict_without_check '--strict --warn a' 'sha256sum --strict --warn a'
case_ ignore_missing_without_check '--ignore-missing a' 'sha256sum --ignore-missing a'
case_ zero_check '-z -c good.sha256' 'sha256sum -z -c good.sha256'
case_ tag_check '--tag -c good.sha256' 'sha256sum --tag -c good.sha256'
case_ binary_check '-b -c good.sha256' 'sha256sum -b -c good.sha256'
case_ bad_kind '-a crc32x a' 'printf "korvane-sum: invalid argument '"'"'crc32x'"'"' for '"'"'--algorithm'"'"'\nValid arguments are:\n  - '"'"'md5'"'"'\n  - '"'"'sha1'"'"'\n  - '"'"'sha256'"'"'\n  - '"'"'sha384'"'"'\n  - '"'"'sha512'"'"'\nTry '"'"'korvane-sum --help'"'"' for more information.\n" >&2; exit 1'
case_ bad_jobs '-j 0 a' 'printf "korvane-sum: invalid number of jobs: '"'"'0'"'"' (from 1 to 64)\nTry '"'"'korvane-sum --help'"'"' for more information.\n" >&2; exit 1'

# Checking.
case_ check_good '-c good.sha256' 'sha256sum -c good.sha256'
case_ check_mixed '-c mixed.sha256' 'sha256sum -c mixed.sha256'
case_ check_quiet '-c --quiet mixed.sha256' 'sha256sum -c --quiet mixed.sha256'
case_ check_status '--status -c mixed.sha256' 'sha256sum --status -c mixed.sha256'
case_ check_strict '-c --strict mixed.sha256' 'sha256sum -c --strict mixed.sha256'
case_ check_warn '-cw mixed.sha256' 'sha256sum -cw mixed.sha256'
case_ check_warn_kind '-a sha256 -c -w mixed.sha256' 'sha256sum -c -w mixed.sha256'
case_ check_ignore_missing '-c --ignore-missing mixed.sha256' 'sha256sum -c --ignore-missing mixed.sha256'
case_ check_ignore_missing_quiet '-c --ignore-missing --quiet mixed.sha256' 'sha256sum -c --ignore-missing --quiet mixed.sha256'
case_ check_no_file_verified '-c --ignore-missing missing.sums' 'sha256sum -c --ignore-missing missing.sums'
case_ check_all_missing '-c missing.sums' 'sha256sum -c missing.sums'
case_ check_no_valid_line '-c bad.sums' 'sha256sum -c bad.sums'
case_ check_no_valid_line_status '-c --status bad.sums' 'sha256sum -c --status bad.sums'
case_ check_bad_line_passes '-c okbad.sums' 'sha256sum -c okbad.sums'
case_ check_bad_line_strict '-c --strict okbad.sums' 'sha256sum -c --strict okbad.sums'
case_ check_warn_then_status '-c -w --status okbad.sums' 'sha256sum -c -w --status okbad.sums'
case_ check_status_then_warn '-c --status -w okbad.sums' 'sha256sum -c --status -w okbad.sums'
case_ check_missing_list '-c nosuch good.sha256' 'sha256sum -c nosuch good.sha256'
case_ check_folder_list '-c dir' 'sha256sum -c dir'
case_ check_stdin '-c' 'sha256sum -c' good.sha256
case_ check_stdin_bad '-c -' 'sha256sum -c -' bad.sums
case_ check_several_lists '-c good.sha256 bad.sums okbad.sums' 'sha256sum -c good.sha256 bad.sums okbad.sums'
case_ check_md5 '-a md5 -c md5.sums' 'md5sum -c md5.sums'
case_ check_kind_by_length '-c md5.sums' 'md5sum -c md5.sums'
case_ check_md5_as_sha256 '-a sha256 -c md5.sums' 'sha256sum -c md5.sums'
case_ check_tagged_one_kind '-a sha256 -c -w tagged.sums' 'sha256sum -c -w tagged.sums'
case_ check_tagged_any_kind '-c tagged.sums' 'sha256sum -c tagged.sums 2>/dev/null | head -1; md5sum -c tagged.sums 2>/dev/null | head -1; sha256sum -c tagged.sums 2>/dev/null | sed -n 2p'
case_ check_escaped_names '-c escaped.sums' 'sha256sum -c escaped.sums'
case_ check_crlf '-c crlf.sums' 'sha256sum -c crlf.sums'
case_ check_upper_case '-c upper.sums' 'sha256sum -c upper.sums'

# korvane-sum's own: folders, JSON, its version.
case_ recursive '-r dir' 'printf "\\\\%s  dir\\\\\\\\x\n\\\\%s  dir\\\\\\\\sub\\\\\\\\y\n" $(hex dir/x) $(hex dir/sub/y)'
case_ recursive_tag_zero '-r -z --tag -a md5 dir/' 'printf "MD5 (dir\\\\x) = %s\0MD5 (dir\\\\sub\\\\y) = %s\0" $(md5sum <dir/x | cut -c1-32) $(md5sum <dir/sub/y | cut -c1-32)'
case_ check_backslash_names '-c folder.sums' 'printf "dir\\\\x: OK\ndir\\\\sub\\\\y: OK\n"'
case_ json '--json -a md5 -a sha1 a nosuch' 'printf "{\"name\":\"a\",\"size\":3,\"digests\":{\"md5\":\"%s\",\"sha1\":\"%s\"}}\n{\"name\":\"nosuch\",\"error\":\"No such file or directory\"}\n" $(md5sum <a | cut -c1-32) $(sha1sum <a | cut -c1-40); echo "korvane-sum: nosuch: No such file or directory" >&2; exit 1'
case_ json_check '--json -c okbad.sums' 'printf "{\"name\":\"a\",\"size\":3,\"kind\":\"sha256\",\"expected\":\"%s\",\"result\":\"OK\"}\n" $(hex a); echo "korvane-sum: WARNING: 1 line is improperly formatted" >&2'
case_ version '--version' 'printf "korvane-sum (Vellumark Korvane) %s\nCopyright (C) Vellumark\n" "$KORVANE_VERSION"'
