" Phrase files, *.fzk in any case. One saved in code page 437 opens decoded and is written back
" in code page 437: UTF-8 is tried first, and code page 437 takes every byte that UTF-8 does not.
augroup vorkel_ftdetect
  autocmd!
  autocmd BufNewFile,BufRead *.[Ff][Zz][Kk] setfiletype vorkel
  autocmd BufReadPre *.[Ff][Zz][Kk] let s:encodings = &fileencodings | set fileencodings=utf-8,cp437
  autocmd BufReadPost *.[Ff][Zz][Kk] if exists('s:encodings') | let &fileencodings = s:encodings | unlet s:encodings | endif
augroup END
