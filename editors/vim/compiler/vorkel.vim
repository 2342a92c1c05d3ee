" vorkel --check: each finding "FILE:LINE:COL: virhe: REASON" (type E) or "... varoitus: REASON"
" (type W); COL counts characters, which Vim reads as a virtual column (%v), so it lands on the
" character whatever the bytes of ä and ö, in UTF-8 and in code page 437 files alike. The summary
" line of each file is no entry.
if exists('current_compiler')
  finish
endif
let current_compiler = 'vorkel'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

CompilerSet makeprg=vorkel\ --check\ %
CompilerSet errorformat=%E%f:%l:%v:\ virhe:\ %m,%W%f:%l:%v:\ varoitus:\ %m,%-G%.%#
