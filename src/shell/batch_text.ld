/* The code a batch run executes, gathered at the start of the program text. A page of program
   text is mapped with its neighbours when it is first run, so code spread over the whole text
   would map most of it; gathered, the run maps a few pages. An object missing here costs only
   memory, never a fault. The rest of the text follows as the linker places it. */
SECTIONS
{
  .text.batch :
  {
    *crt1.o(.text)
    *crtbegin*.o(.text)
    *(.text.startup .text.startup.*)
    *main.cc.o(.text .text.*)
    *libvorkel_shell.a:batch.cc.o(.text)
    *libvorkel_shell.a:command_line.cc.o(.text)
    *libvorkel_compose.a:*(.text)
    *libvorkel_phrases.a:loader.cc.o(.text)
    *libvorkel_phrases.a:phrase_reader.cc.o(.text)
    *libvorkel_phrases.a:module_picker.cc.o(.text)
    *libvorkel_program.a:settings.cc.o(.text)
    *libvorkel_program.a:phrase_store.cc.o(.text)
    *libvorkel_program.a:module_index.cc.o(.text)
    *libvorkel_program.a:use_counts.cc.o(.text)
    *libvorkel_terminal.a:screen.cc.o(.text)
    *libvorkel_platform.a:option_scanner.cc.o(.text)
    *libvorkel_platform.a:file_names.cc.o(.text)
    *libvorkel_platform.a:piped_file.cc.o(.text)
    *libvorkel_platform.a:standard_files.cc.o(.text)
    *libvorkel_platform.a:interrupt.cc.o(.text)
    *libvorkel_platform.a:seeded_clock.cc.o(.text)
    *libvorkel_platform.a:room_waiter.cc.o(.text)
    *libvorkel_platform.a:text_file.cc.o(.text)
    *libvorkel_platform.a:writer_thread.cc.o(.text)
    *libvorkel_text.a:text_form.cc.o(.text)
    *libvorkel_text.a:convert.cc.o(.text)
    *libstdc++.a:new_op.o(.text .text.*)
    *libstdc++.a:del_op.o(.text .text.*)
    *libstdc++.a:del_ops.o(.text .text.*)
    *libstdc++.a:guard.o(.text .text.*)
    *libstdc++.a:thread.o(.text .text.*)
    *libstdc++.a:condition_variable.o(.text .text.*)
    *libstdc++.a:system_error.o(.text .text.*)
  }
}
INSERT BEFORE .text;
