# fish completion for teshcfg
# Installed in fish's vendor_completions.d, which fish loads the first time teshcfg is completed.
# It offers what the bash completion (completion/teshcfg) offers in each place; a test holds the
# three shells' completions to one table and to --help.

# The settings' names, in the file's order, and those of them that take yes or no.
set -g __teshcfg_fields BbsName SysopFirstName SysopLastName DropFilePath DropFileName \
    QuietLocally LockedBaud MaxMinutes InactivityMinutes OverrideIrqPort OverrideIrq \
    OverridePort SysopSecurity TotalGuesses CountCorrectGuesses
set -g __teshcfg_yes_no QuietLocally LockedBaud OverrideIrqPort CountCorrectGuesses

# The forms an option names, the forms that take no file and win over every other, and the
# qualifiers.
set -g __teshcfg_forms --print --get --check --set --diff
set -g __teshcfg_alone --help -h --version
set -g __teshcfg_qualifiers --raw --json --dry-run --changed --backup

# Prints the qualifiers that go with the form $argv[1] ("" is the editor, which no option
# names) and, of a form that may be given again, the form itself. teshcfg's table of forms says
# the same: a test holds the two together.
function __teshcfg_with
    switch "$argv[1]"
        case ''
            printf '%s\n' --backup
        case --print --diff
            printf '%s\n' --raw --json
        case --get
            printf '%s\n' --raw
        case --check
            printf '%s\n' --json
        case --set
            printf '%s\n' --set --raw --dry-run --changed --backup
    end
end

# Whether the form $argv[1] takes every qualifier among the words that follow it.
function __teshcfg_fits
    set -l takes (__teshcfg_with "$argv[1]")
    for word in $__teshcfg_qualifiers
        if contains -- $word $argv[2..-1]; and not contains -- $word $takes
            return 1
        end
    end
    return 0
end

# Prints the options that may follow the words given (those before the cursor, the command's
# name left out), wherever the file names stand among them (options and files go in any
# order): after a form, the qualifiers that go with it and are not given yet (--raw and --json
# exclude each other) and --set again after --set, and "--"; before a form, the forms and the
# editor's qualifiers that go with every qualifier given, "--" where the editor takes them, and
# --help and --version while no option is given.
function __teshcfg_options
    set -l form
    set -l options 0
    set -l given $argv
    for word in $argv
        string match -q -- '-?*' $word; and set options 1
        for f in $__teshcfg_forms
            if test "$word" = $f; or string match -q -- "$f=*" $word
                set form $f
            end
        end
    end
    if test -z "$form"
        test $options = 1; or printf '%s\n' $__teshcfg_alone
        # "--" too, where the editor would take what is given: no form may follow it.
        if __teshcfg_fits '' $given
            for word in (__teshcfg_with '') --
                contains -- $word $given; or printf '%s\n' $word
            end
        end
        for word in $__teshcfg_forms
            __teshcfg_fits $word $given; and printf '%s\n' $word
        end
        return
    end
    contains -- --raw $given; and set -a given --json
    contains -- --json $given; and set -a given --raw
    for word in (__teshcfg_with $form)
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
