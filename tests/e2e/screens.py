"""The program's screen texts and the journeys many end-to-end tests take, in one place:

    screens.at_main_menu(s)
    screens.choose_printer(s)        # T, then K: the printer is on row 13
    screens.open_settings(s)         # M: the settings menu asks the sentence count
    screens.open_file_names(s)       # F: the dialog asks the phrase file
    screens.name_disk_file(s, "tulos.txt")
    screens.quit_from_main_menu(self, s)  # X, and the program ends with 0
"""

VERSION = "3.02"  # the project's, which every program shows
HEADING = "- Tekstigeneraattori versio " + VERSION
MENU_PROMPT = "Syötä valintakoodi tai 'Enter' aloittaaksesi"
MENU_PROMPT_CENTRED = MENU_PROMPT + " "  # the menu centres it with a blank behind
END_PROMPT = "Paina mitä tahansa näppäintä luettuasi"  # after a run and under a help page
OUTPUT_PROMPT = "'K'=Kirjoitin  'S'=Syntetisaattori  'ENTER'=Päätetulostus"
SCREEN_WIDTH_PROMPT = "Ruudunleveys        < 30 - 150  >  : "
PRINTER_MENU = "Kirjoitinohjausmenu"
NOT_FOUND = "Syöttötiedostoa ei löytynyt"
DISK_FAILED = "*** Tulostustiedostoon ei voitu kirjoittaa ***"
PRINTER_FAILED = "*** Kirjoitinyhteys ei toimi ***"
SYNTH_FAILED = "*** Syntetisaattoriyhteys ei toimi ***"


def at_main_menu(s, timeout=10.0):
    """Waits for the main menu's prompt on row 23; the screen then."""
    return s.wait_for(MENU_PROMPT, row=23, timeout=timeout)


def choose_output(s, key):
    """From the main menu: T, the output choice's question, then key (k, s, or "" to only ask)."""
    s.send_keys("t")
    s.wait_for(OUTPUT_PROMPT, row=23)
    if key:
        s.send_keys(key)


def choose_printer(s):
    """From the main menu: the printer as the output, once its check has passed."""
    choose_output(s, "k")
    s.wait_for("Kirjoitin", row=13)


def open_settings(s, key="m"):
    """From the main menu: the settings menu, at its first question."""
    s.send_keys(key)
    s.wait_for("Lausemäärä", row=7)


def open_file_names(s):
    """From the main menu: the file names dialog, at its phrase file question."""
    at_main_menu(s)
    s.send_keys("f")
    s.wait_for("Anna uusi syöttötiedosto", row=23)


def name_disk_file(s, name):
    """The file names dialog from the main menu: the phrase file kept, disk output to name."""
    open_file_names(s)
    s.press("Enter")
    s.wait_for("Anna tulostustiedoston nimi", row=23)
    s.send_keys(name)
    s.press("Enter")
    at_main_menu(s)


def quit_from_main_menu(test, s):
    """At the main menu: X, and the program ends with exit code 0."""
    at_main_menu(s)
    s.send_keys("x")
    test.assertEqual(s.exit_code(), 0)
