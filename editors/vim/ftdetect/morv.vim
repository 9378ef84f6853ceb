" Specification files of the MORV scanner generator. Vim takes *.l for lex:
" drop *.l here if you also edit lex files, and name MORV files *.morv or
" end their header with a C comment holding a modeline (/* vim: set ft=morv: */).
autocmd BufRead,BufNewFile *.morv setfiletype morv
autocmd BufRead,BufNewFile *.l set filetype=morv
