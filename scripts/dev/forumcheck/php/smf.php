<?php
// SPDX-License-Identifier: MIT
// Posts every IN_DIR/*.txt through SMF 2.1's own code and writes NAME.html into OUT_DIR: the HTML
// SMF puts into a post's <div class="inner">.
//
//   php smf.php SMF_DIR IN_DIR OUT_DIR
//
// A post goes the way Post2() and Display() take it: $smcFunc['htmlspecialchars'] with
// ENT_QUOTES, preparsecode() (Sources/Subs-Post.php), censorText(), parse_bbc() with smileys
// (Sources/Subs.php). SMF's own reloadSettings() (Sources/Load.php) builds $modSettings and
// $smcFunc; its database layer is a stand-in that answers the settings query with the rows of
// a new install (other/install_2-1_mysql.sql) and ignores every write. The poster is a plain
// member (allowedTo() is false: no HTML), the language English, the cache off, no hooks.

[$smf_dir, $in, $out] = array_slice($argv, 1);

define('SMF', 1);
define('SMF_INSTALLING', 1);  // skips the file-against-database version check
define('SMF_VERSION', '2.1.4');
define('SMF_FULL_VERSION', 'SMF ' . SMF_VERSION);
define('SMF_SOFTWARE_YEAR', '2023');
define('POSTGRE_TITLE', 'PostgreSQL');
define('MYSQL_TITLE', 'MySQL');

$boarddir = $smf_dir;
$sourcedir = $smf_dir . '/Sources';
$boardurl = 'http://forum.example';
$scripturl = $boardurl . '/index.php';
$cache_enable = 0;
$db_show_debug = false;
$context = ['browser' => [], 'character_set' => 'UTF-8', 'utf8' => true, 'server' => []];
$user_info = [
	'id' => 1, 'name' => 'Tester', 'username' => 'Tester', 'is_guest' => false, 'is_admin' => false,
	'language' => 'english', 'time_offset' => 0, 'time_format' => '%B %d, %Y, %I:%M:%S %p',
	'timezone' => 'UTC', 'smiley_set' => 'fugue', 'groups' => [0], 'permissions' => [],
];

// The settings rows of a new install, placeholders left as they stand.
function install_settings($smf_dir)
{
	$sql = file_get_contents($smf_dir . '/other/install_2-1_mysql.sql');
	$start = strpos($sql, 'INSERT INTO {$db_prefix}settings');
	$block = substr($sql, $start, strpos($sql, ";\n", $start) - $start);
	preg_match_all("~\\('([^']*)',\\s*'((?:[^'\\\\]|\\\\.|'')*)'\\)~", $block, $rows, PREG_SET_ORDER);
	$settings = [];
	foreach ($rows as $row) {
		$settings[] = ['variable' => $row[1], 'value' => stripcslashes(str_replace("''", "'", $row[2]))];
	}
	return $settings;
}
$install_settings = install_settings($smf_dir);
$install_settings[] = ['variable' => 'board_manager_groups', 'value' => '1'];

$smcFunc = [
	'db_query' => function ($identifier, $query, $values = [], $connection = null) { return strpos($query, 'FROM {db_prefix}settings') !== false ? 'settings' : false; },
	'db_fetch_all' => function ($request) use ($install_settings) { return $request === 'settings' ? $install_settings : []; },
	'db_fetch_assoc' => function ($request) { return false; },
	'db_fetch_row' => function ($request) { return false; },
	'db_num_rows' => function ($request) { return 0; },
	'db_free_result' => function ($request) { return true; },
	'db_insert' => function (...$args) { return true; },
	'db_mb4' => true,
];

require $sourcedir . '/Load.php';
require $sourcedir . '/Subs.php';
require $sourcedir . '/Subs-Post.php';
require $sourcedir . '/Security.php';
require $smf_dir . '/Themes/default/languages/index.english.php';
reloadSettings();

foreach (glob($in . '/*.txt') as $file) {
	$message = $smcFunc['htmlspecialchars'](file_get_contents($file), ENT_QUOTES);
	preparsecode($message);
	censorText($message);
	file_put_contents($out . '/' . basename($file, '.txt') . '.html', parse_bbc($message, true, ''));
}
