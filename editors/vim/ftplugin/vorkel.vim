" Phrase files are checked with :make, which runs vorkel --check on the file.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

compiler vorkel
let b:undo_ftplugin = 'setlocal makeprg< errorformat<'
