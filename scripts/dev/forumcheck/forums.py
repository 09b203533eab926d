# SPDX-License-Identifier: MIT
"""The three forums: how to run each one's parser driver, its default theme's style sheet, the
markup its post sits in, and its post background read from that style sheet."""

import os
import re
import subprocess

PHP_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "php")


def css_value(css, selector, prop):
    """The value of PROP in the first rule whose selector list holds SELECTOR exactly."""
    css = re.sub(r"/\*.*?\*/", "", css, flags=re.S)
    for match in re.finditer(r"([^{}]+)\{([^{}]*)\}", css):
        selectors = [s.strip() for s in match.group(1).split(",")]
        if selector in selectors:
            found = re.search(r"(?:^|;)\s*%s\s*:\s*([^;]+)" % re.escape(prop), match.group(2))
            if found:
                return found.group(1).strip()
    raise LookupError("no %s for %s in the theme" % (prop, selector))


def colour_of(value):
    return re.search(r"#[0-9a-fA-F]{3,6}\b|\b(white|black)\b", value).group(0)


class Forum:
    name = ""
    title = ""
    page_width = 720  # pixels of the browser window a post is pictured in

    def __init__(self, main, libraries):
        self.main, self.libraries = main, libraries

    def render(self, in_dir, out_dir):
        """Posts every IN_DIR/*.txt through the forum's parser into OUT_DIR/*.html."""
        subprocess.run(["php", "-d", "memory_limit=1G", os.path.join(PHP_DIR, self.name + ".php")]
                       + self.driver_arguments() + [in_dir, out_dir], check=True)

    def backgrounds(self):
        """[(selector, colour, source file)] of the backgrounds a post is shown on."""
        css = self.stylesheet_text()
        return [(selector, colour_of(css_value(css, selector, prop)), self.stylesheet_source())
                for selector, prop in self.background_rules]

    def length_limit(self):
        """The longest post a new install accepts, in characters: (limit, where it is set)."""
        path, pattern = self.length_setting
        with open(os.path.join(self.main, path), encoding="utf-8") as f:
            return int(re.search(pattern, f.read(), re.S).group(1)), path

    def page(self, post_html):
        """A whole page showing POST_HTML as the forum's default theme shows a post."""
        return ("<!DOCTYPE html><html><head><meta charset='utf-8'>%s</head><body%s>%s</body></html>"
                % (self.head(), self.body_attributes, self.markup % post_html))


class Phpbb(Forum):
    name, title = "phpbb", "phpBB 3.3 (prosilver)"
    background_rules = [(".bg2", "background-color"), (".bg1", "background-color")]
    length_setting = ("phpBB/install/schemas/schema_data.sql", r"'max_post_chars', '(\d+)'")
    body_attributes = " id='phpbb' class='section-viewtopic ltr'"
    markup = ("<div id='wrap' class='wrap'><div id='page-body' class='page-body'>"
              "<div class='post has-profile bg2'><div class='inner'><div class='postbody'>"
              "<div class='content'>%s</div></div></div></div></div></div>")

    def driver_arguments(self):
        return [self.main, self.libraries["s9e/text-formatter"], self.libraries["s9e/regexp-builder"],
                self.libraries["s9e/sweetdom"]]

    def theme_dir(self):
        return os.path.join(self.main, "phpBB", "styles", "prosilver", "theme")

    def stylesheet_source(self):
        return "phpBB/styles/prosilver/theme/colours.css"

    def stylesheet_text(self):
        with open(os.path.join(self.theme_dir(), "colours.css"), encoding="utf-8") as f:
            return f.read()

    def head(self):
        return "<link rel='stylesheet' href='file://%s'>" % os.path.join(self.theme_dir(), "stylesheet.css")


class Mybb(Forum):
    name, title = "mybb", "MyBB 1.8 (default theme)"
    background_rules = [(".tborder", "background")]
    page_width = 1010  # global.css gives #container a min-width of 990px
    length_setting = ("install/resources/settings.xml",
                      r'<setting name="maxmessagelength">.*?<settingvalue><!\[CDATA\[(\d+)\]\]>')
    body_attributes = ""
    markup = ("<div id='container'><table class='tborder tfixed clear'><tr><td id='posts_container'>"
              "<div id='posts'><div class='post'><div class='post_content'>"
              "<div class='post_body scaleimages'>%s</div></div></div></div></td></tr></table></div>")

    def driver_arguments(self):
        return [self.main]

    def stylesheet_source(self):
        return "install/resources/mybb_theme.xml, global.css"

    def stylesheets(self):
        """The theme's style sheets for every page (no attachedto), in their display order."""
        with open(os.path.join(self.main, "install", "resources", "mybb_theme.xml"), encoding="utf-8") as f:
            theme = f.read()
        sheets = re.findall(r'<stylesheet name="([^"]+)"((?: \w+="[^"]*")*)><!\[CDATA\[(.*?)\]\]>', theme, re.S)
        return [(name, css) for name, attributes, css in sheets if "attachedto" not in attributes]

    def stylesheet_text(self):
        return dict(self.stylesheets())["global.css"]

    def head(self):
        return "".join("<style>%s</style>" % css for _, css in self.stylesheets())


class Smf(Forum):
    name, title = "smf", "SMF 2.1 (Curve2)"
    background_rules = [(".windowbg:nth-of-type(odd)", "background"), (".windowbg:nth-of-type(even)", "background")]
    length_setting = ("other/install_2-1_mysql.sql", r"\('max_messageLength', '(\d+)'\)")
    body_attributes = " id='chrome' class='action_display'"
    markup = ("<div id='wrapper'><div id='content_section'><div id='main_content_section'>"
              "<div id='forumposts'><form><div class='windowbg'><div class='post_wrapper'>"
              "<div class='postarea'><div class='post'><div class='inner'>%s</div></div></div>"
              "</div></div></form></div></div></div></div>")

    def driver_arguments(self):
        return [self.main]

    def css_path(self):
        return os.path.join(self.main, "Themes", "default", "css", "index.css")

    def stylesheet_source(self):
        return "Themes/default/css/index.css"

    def stylesheet_text(self):
        with open(self.css_path(), encoding="utf-8") as f:
            return f.read()

    def head(self):
        return "<link rel='stylesheet' href='file://%s'>" % self.css_path()


FORUMS = {forum.name: forum for forum in (Phpbb, Mybb, Smf)}
