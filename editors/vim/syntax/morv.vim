" Vim syntax file
" Language:	MORV scanner specification
"
" A specification has four sections, separated by lines whose first word is
" %% (%% at the start of the line, then a blank or the end of the line):
" header C code, regular definitions, rules, user code. Each section region
" runs to the end of the file and holds the next one, so the separators are
" counted by nesting. Header, user code and actions keep their C inside them
" (keepend): a C comment left open ends with its section or its line, as it
" does for the generator, which reads the file line by line.

if exists("b:current_syntax")
  finish
endif

let s:cpo_save = &cpo
set cpo&vim

syn include @morvC syntax/c.vim
unlet! b:current_syntax
" The C comment of c.vim reaches past the end of the region that holds it
" (extend); here a comment left open ends with its section or its line.
syn clear cComment
syn region cComment matchgroup=cCommentStart start="/\*" end="\*/" contained contains=@cCommentGroup,cCommentStartError,cSpaceError,@Spell fold

syn case match

" Separators; the rest of a separator line is ignored by the generator.
syn match morvSeparatorText /\%(^%%\)\@<= .*/ contained

" Header section: everything up to the first separator.
syn region morvHeader start=/\%^\%(%%\%( \|$\)\)\@!/ end=/^\ze%%\%( \|$\)/ keepend contains=@morvC

" The expression language of definitions. An item takes at most one postfix
" operator, blanks may stand before it; a postfix character where an item is
" expected is a plain character (morvPlain), as are ) outside a group, ]
" and } and the rest.
syn match morvPostfix / *[*+?]/hs=e contained
syn match morvPlain /[^ ]/ contained nextgroup=morvPostfix
syn match morvEscape /\\.\=/ contained nextgroup=morvPostfix
syn match morvAlternation /|/ contained nextgroup=morvPostfix
" A reference: blanks inside the braces are dropped; without } it runs to
" the end of the line.
syn match morvRefBrace /[{}]/ contained
syn match morvReference /{[^}]*}\=/ contained contains=morvRefBrace nextgroup=morvPostfix
" A bracket class: blanks are members; the first member is taken whatever it
" is (] and - included: a match of its own after the bracket, so that the
" body, a region that starts where it ends, never sees it); - after a member
" makes a range up to the next raw character.
syn match morvClassRange /-./ contained contains=morvClassBound
syn match morvClassBound /\%(-\)\@<=./ contained
syn match morvClassEscape /\\.\=/ contained
syn region morvClass start=/\%(\)/ matchgroup=morvClassBracket end=/]/ end=/$/ oneline contained contains=morvClassRange,morvClassEscape nextgroup=morvPostfix
syn match morvClassFirst /[]-]/ contained nextgroup=morvClass
syn match morvClassOpen /\[/ contained nextgroup=morvClassFirst,morvClass
" A group does not nest: its first item may be ( or ) as a plain character,
" and a later ( ends it in error. The opening parenthesis, that first item
" and its postfix are matches of their own, so that the body (a region that
" starts where they end) never sees them.
syn region morvGroupBody start=/\%(\)/ matchgroup=morvGroupParen end=/)/ matchgroup=morvError end=/(/ end=/$/ oneline contained contains=morvPlain,morvEscape,morvAlternation,morvReference,morvClassOpen nextgroup=morvPostfix
syn match morvGroupFirstPostfix / *[*+?]/hs=e contained nextgroup=morvGroupBody
syn match morvGroupFirst /[()]/ contained nextgroup=morvGroupFirstPostfix,morvGroupBody
syn match morvGroupOpen /( */ contained nextgroup=morvGroupFirst,morvGroupBody
syn cluster morvExpression contains=morvPlain,morvEscape,morvAlternation,morvReference,morvClassOpen,morvGroupOpen

" Definitions: the name is the first word (leading blanks included); a
" definition whose expression starts with [ is a character class.
syn region morvExpressionDef matchgroup=morvDefName start=/^ *[^ ]\+/ end=/$/ oneline keepend contained contains=@morvExpression
syn region morvClassDef matchgroup=morvClassName start=/^ *[^ ]\+\ze  *\[/ end=/$/ oneline keepend contained contains=@morvExpression

" Rules: a pattern word and, after one blank, its action (C). A pattern that
" begins with { names a definition, and text after its } is ignored; any
" other word is a literal string.
syn region morvAction start=/ / end=/$/ oneline keepend contained contains=@morvC
syn match morvRuleLiteral /^ *[^ ]\+/ contained nextgroup=morvAction
syn match morvRuleIgnored /[^ ]\+/ contained nextgroup=morvAction
syn match morvRuleReference /^{[^ }]*}\=/ contained contains=morvRefBrace nextgroup=morvRuleIgnored,morvAction

" User code, and the lines after a fourth separator, which are errors.
syn region morvUserCode start=/^\%(%%\%( \|$\)\)\@!/ end=/^\ze%%\%( \|$\)/ keepend contained contains=@morvC
syn match morvAfterLine /^.\+$/ contained
syn match morvAfterSeparator /^%%\%( \|$\)\@=/ contained nextgroup=morvSeparatorText
syn region morvAfterLast matchgroup=morvSeparator start=/^%%\%( \|$\)\@=/ end=/\%$/ contained contains=morvSeparatorText,morvAfterLine,morvAfterSeparator

" The sections after the header, each holding the next.
syn region morvUser matchgroup=morvSeparator start=/^%%\%( \|$\)\@=/ end=/\%$/ contained contains=morvSeparatorText,morvUserCode,morvAfterLast
syn region morvRules matchgroup=morvSeparator start=/^%%\%( \|$\)\@=/ end=/\%$/ contained contains=morvSeparatorText,morvRuleLiteral,morvRuleReference,morvUser
syn region morvDefinitions matchgroup=morvSeparator start=/^%%\%( \|$\)\@=/ end=/\%$/ contains=morvSeparatorText,morvExpressionDef,morvClassDef,morvRules

syn sync fromstart

hi def link morvSeparator		Statement
hi def link morvAfterSeparator		Statement
hi def link morvSeparatorText		Comment
hi def link morvDefName			Function
hi def link morvClassName		Type
hi def link morvReference		Identifier
hi def link morvRuleReference		Identifier
hi def link morvRefBrace		Delimiter
hi def link morvClass			Constant
hi def link morvClassBracket		Delimiter
hi def link morvClassOpen		Delimiter
hi def link morvClassFirst		Constant
hi def link morvClassBound		Constant
hi def link morvClassRange		Operator
hi def link morvClassEscape		SpecialChar
hi def link morvEscape			SpecialChar
hi def link morvPostfix			Operator
hi def link morvGroupFirstPostfix	Operator
hi def link morvAlternation		Operator
hi def link morvGroupParen		Delimiter
hi def link morvGroupOpen		Delimiter
hi def link morvRuleLiteral		String
hi def link morvRuleIgnored		Error
hi def link morvAfterLine		Error
hi def link morvError			Error

let b:current_syntax = "morv"

let &cpo = s:cpo_save
unlet s:cpo_save
