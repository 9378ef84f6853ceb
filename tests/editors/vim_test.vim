" Checks the Vim syntax file of editors/vim against scopes.tsv: at each
" (file, line, column) the innermost syntax group must be the one in the
" table's Vim column. Each file is opened as a user would open it, so the
" file type comes from editors/vim/ftdetect. Run as
"   vim -Nu NONE -i NONE -es -S vim_test.vim
" with MORV_SOURCE_DIR (the source tree) and MORV_RESULT (the file that gets
" one line per failure and the count) in the environment.

let s:source = $MORV_SOURCE_DIR
let &runtimepath = s:source . '/editors/vim,' . &runtimepath
filetype on
syntax on

let s:out = []
let s:passed = 0
let s:failed = 0
let s:current = ''
for s:row in readfile(s:source . '/tests/editors/scopes.tsv')
  if s:row =~ '^#' || s:row =~ '^\s*$'
    continue
  endif
  let [s:file, s:line, s:column, s:scope, s:group, s:what] = split(s:row, "\t", 1)
  if s:file !=# s:current
    let v:errmsg = ''
    execute 'edit! ' . fnameescape(s:source . '/' . s:file)
    let s:current = s:file
    if v:errmsg !=# ''
      call add(s:out, 'FAIL ' . s:file . ': ' . v:errmsg)
      let s:failed += 1
    endif
    if &filetype !=# 'morv'
      call add(s:out, 'FAIL ' . s:file . ': file type ' . &filetype . ', not morv')
      let s:failed += 1
    endif
  endif
  let s:got = synIDattr(synID(str2nr(s:line), str2nr(s:column), 1), 'name')
  if s:got ==# s:group
    let s:passed += 1
  else
    let s:failed += 1
    call add(s:out, printf('FAIL %s:%s:%s (%s): expected %s, got %s', s:file, s:line, s:column, s:what, s:group, s:got == '' ? '(none)' : s:got))
  endif
endfor
call add(s:out, printf('vim: %d passed, %d failed', s:passed, s:failed))
call writefile(s:out, $MORV_RESULT)
qall!
