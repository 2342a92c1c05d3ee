" Phrase files: the title, the ending and the opening phrase on lines 1 to 3, then four sections,
" each begun by "#", of modules ended by "$"; after "$" the rest of the line is a note, and "+"
" joins the parts of a word.
if exists('b:current_syntax')
  finish
endif

syntax match vorkelTitle /\%1l.*/
syntax match vorkelEnding /\%2l.*/
syntax match vorkelOpening /\%3l.*/
syntax match vorkelSection /\%>3l#/
syntax match vorkelJoin /\%>3l+/
syntax match vorkelModuleEnd /\%>3l\$/ nextgroup=vorkelNote
syntax match vorkelNote /.*/ contained

highlight default link vorkelTitle Title
highlight default link vorkelEnding Title
highlight default link vorkelOpening String
highlight default link vorkelSection Statement
highlight default link vorkelJoin Special
highlight default link vorkelModuleEnd Delimiter
highlight default link vorkelNote Comment

let b:current_syntax = 'vorkel'
