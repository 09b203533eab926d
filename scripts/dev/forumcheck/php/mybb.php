<?php
// SPDX-License-Identifier: MIT
// Posts every IN_DIR/*.txt through MyBB 1.8's own postParser (inc/class_parser.php) and writes
// NAME.html into OUT_DIR: the HTML MyBB puts into a post's <div class="post_body">; and
// NAME.refused where the parser found its own output invalid and shows nothing.
//
//   php mybb.php MYBB_DIR IN_DIR OUT_DIR
//
// The parser runs with the options build_postbit() gives a post in a forum of a new install
// (HTML off, MyCode, images and videos on, bad words filtered; smilies off, as they need the
// smilie table). What MyBB keeps in its database is read from its install files instead: the
// settings' default values (install/resources/settings.xml) and the master templates
// (install/resources/mybb_theme.xml), served the way class_templates.php serves them. There are
// no custom MyCodes and no bad words; plugins hooks return what they are given; language strings
// are their own names.

[$mybb_dir, $in, $out] = array_slice($argv, 1);

define('IN_MYBB', 1);
define('MYBB_ROOT', $mybb_dir . '/');
define('TIME_NOW', time());
// init.php's link forms without search-engine friendly URLs (a quote's pid links to its post).
define('POST_URL', "showthread.php?pid={pid}");
require MYBB_ROOT . 'inc/functions.php';
require MYBB_ROOT . 'inc/class_parser.php';

$mybb = new stdClass;
$mybb->settings = [];
$mybb->dev_mode = 0;
$mybb->debug_mode = 0;
foreach (simplexml_load_file(MYBB_ROOT . 'install/resources/settings.xml')->xpath('//setting') as $setting) {
	$mybb->settings[(string) $setting['name']] = (string) $setting->settingvalue;
}
$mybb->settings['bburl'] = 'http://forum.example';

class install_templates
{
	private $templates = [];
	public function __construct($theme_file)
	{
		foreach (simplexml_load_file($theme_file)->xpath('//template') as $template) {
			$this->templates[(string) $template['name']] = (string) $template;
		}
	}
	// class_templates.php's get(), without the database.
	public function get($title, $eslashes = 1, $htmlcomments = 1)
	{
		global $mybb;
		$template = $this->templates[$title] ?? '';
		if ($htmlcomments) {
			$template = $mybb->settings['tplhtmlcomments'] == 1
				? "<!-- start: " . htmlspecialchars_uni($title) . " -->\n{$template}\n<!-- end: " . htmlspecialchars_uni($title) . " -->"
				: "\n{$template}\n";
		}
		return $eslashes ? str_replace("\\'", "'", addslashes($template)) : $template;
	}
}
$templates = new install_templates(MYBB_ROOT . 'install/resources/mybb_theme.xml');

$plugins = new class { public function run_hooks($hook, $arguments = '') { return $arguments; } };
$lang = new class {
	// inc/languages/english.php's charset; every other string is its own name.
	public $settings = ['charset' => 'UTF-8'];
	public function __get($name) { return $name; }
	public function sprintf($string, ...$args) { return vsprintf(str_replace('{1}', '%s', $string), $args); }
};
$cache = new class { public function read($name) { return []; } };
$theme = ['imgdir' => 'images', 'templateset' => 1];
// postParser reports output it finds invalid here, and then shows nothing of the post.
$error_handler = new class {
	public $messages = [];
	public function error($type, $message, $file = '', $line = 0, $allow_output = true) { $this->messages[] = strtok($message, "\n"); }
};

$options = [
	'allow_html' => 0, 'allow_mycode' => 1, 'allow_smilies' => 0, 'allow_imgcode' => 1,
	'allow_videocode' => 1, 'me_username' => 'Tester', 'filter_badwords' => 1,
];
foreach (glob($in . '/*.txt') as $file) {
	$parser = new postParser;
	$error_handler->messages = [];
	$name = $out . '/' . basename($file, '.txt');
	file_put_contents($name . '.html', $parser->parse_message(file_get_contents($file), $options));
	if ($error_handler->messages) {
		file_put_contents($name . '.refused', implode("\n", $error_handler->messages) . "\n");
	}
}
