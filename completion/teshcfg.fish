# fish completion for teshcfg
# Installed in fish's vendor_completions.d, which fish loads the first time teshcfg is completed.
# It offers what the bash completion (completion/teshcfg) offers in each place; a test holds the
# three shells' completions to one table and to --help.

# The settings' names, in the file's order, and those of them that take yes or no.
set -g __teshcfg_fields BbsName SysopFirstName SysopLastName DropFilePath DropFileName \
    QuietLocally LockedBaud MaxMinutes InactivityMinutes OverrideIrqPort OverrideIrq \
    OverridePort SysopSecurity TotalGuesses CountCorrectGuesses
set -g __teshcfg_yes_no QuietLocally LockedBaud OverrideIrqPort CountCorrectGuesses

# Prints the options that may follow the words given (those before the cursor, the command's
# name left out): the forms, --help and --version first; after a form, the qualifiers that go
# with it and are not given yet (--raw and --json exclude each other), --set again after --set,
# and "--". After a file name only "--" is, as the options go before the files.
function __teshcfg_options
    set -l form
    set -l given
    set -l value 0
    set -l file 0
    for word in $argv
        switch $word
            case --print --check --diff
                set form $word
            case --get --set
                set form $word
                set value 1
            case '--get=*' '--set=*'
                set form (string split -m 1 = -- $word)[1]
            case '-?*'
            case '*'
                # the field of --get, FIELD=VALUE, or a file
                if test $value = 1
                    set value 0
                else
                    set file 1
                end
        end
        set -a given $word
    end
    if test $file = 1
        printf '%s\n' --
        return
    end
    set -l qualifiers
    switch "$form"
        case ''
            # --backup goes with the editor and --set only.
            if contains -- --backup $given
                printf '%s\n' --set --
            else
                printf '%s\n' --print --get --check --set --diff --backup --help -h --version --
            end
            return
        case --print
            set qualifiers --raw --json
        case --get
            set qualifiers --raw
        case --check
            set qualifiers --json
        case --diff
            set qualifiers --raw --json
        case --set
            set qualifiers --set --raw --dry-run --changed --backup
    end
    contains -- --raw $given; and set -a given --json
    contains -- --json $given; and set -a given --raw
    for word in $qualifiers
        if test $word = --set; or not contains -- $word $given
            printf '%s\n' $word
        end
    end
    printf '%s\n' --
end

function __teshcfg_complete
    set -l words (commandline -opc)
    set -e words[1]
    set -l cur (commandline -ct)
    if contains -- -- $words
        __fish_complete_path $cur # after "--" every word is a file name
        return
    end
    switch "$words[-1]"
        case --help -h --version
            return
        case --get
            printf '%s\n' $__teshcfg_fields
            return
        case --set
            if string match -q -- '*=*' $cur
                set -l field (string split -m 1 = -- $cur)[1]
                # fish matches the whole word, so each value comes after its field.
                if contains -- (string lower -- $field) (string lower -- $__teshcfg_yes_no)
                    printf '%s\n' $field=yes $field=no
                end
            else
                printf '%s=\n' $__teshcfg_fields # fish adds no space after "="
            end
            return
    end
    if string match -q -- '-*' $cur
        __teshcfg_options $words
        return
    end
    __fish_complete_path $cur
end

complete -c teshcfg -f -a '(__teshcfg_complete)'
