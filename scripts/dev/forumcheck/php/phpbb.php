<?php
// SPDX-License-Identifier: MIT
// Posts every IN_DIR/*.txt through phpBB 3.3's own text formatter and writes NAME.html into
// OUT_DIR: the HTML phpBB puts into a post's <div class="content">; and NAME.refused, the errors
// for which phpBB's posting page would refuse the post, where there are any.
//
//   php phpbb.php PHPBB_DIR TEXTFORMATTER_DIR REGEXPBUILDER_DIR SWEETDOM_DIR IN_DIR OUT_DIR
//
// phpBB's own factory (phpbb/textformatter/s9e/factory.php) configures s9e/TextFormatter with its
// default BBCodes, prosilver's bbcode.html templates, the magic links and the emoji; its parser
// and renderer classes run the result. What a board keeps in its database is stubbed here with
// the values of a new install (install/schemas/schema_data.sql): the link schemes, the largest
// font size, no custom BBCodes, no smilies, no censored words; no extension listens to events.
// The renderer gets the parameters phpBB's renderer sets for a guest viewing with images and
// smilies on, and the language strings as their own names.

[$phpbb, $textformatter, $regexpbuilder, $sweetdom, $in, $out] = array_slice($argv, 1);

define('IN_PHPBB', true);
$phpbb_root_path = $phpbb . '/phpBB/';
$phpEx = 'php';

spl_autoload_register(function ($class) use ($phpbb, $textformatter, $regexpbuilder, $sweetdom) {
	$roots = [
		's9e\\TextFormatter\\' => $textformatter . '/src/',
		's9e\\RegexpBuilder\\' => $regexpbuilder . '/src/',
		's9e\\SweetDOM\\' => $sweetdom . '/src/',
		'phpbb\\' => $phpbb . '/phpBB/phpbb/',
	];
	foreach ($roots as $prefix => $dir) {
		if (strpos($class, $prefix) === 0) {
			$file = $dir . str_replace('\\', '/', substr($class, strlen($prefix))) . '.php';
			if (is_file($file)) {
				require $file;
			}
			return;
		}
	}
});

// phpBB's own helpers: get_preg_expression(), generate_board_url(), utf8_strlen().
require $phpbb_root_path . 'includes/functions.php';
require $phpbb_root_path . 'includes/utf/utf_tools.php';
// generate_board_url() reads the request and the config that phpBB sets up per page.

$request = new class { public function server($name, $default = '') { return $default; } public function is_secure() { return false; } };
$user = new class { public $host = "forum.example"; public $page = ["root_script_path" => "/"]; };

// The config rows of a new install.
function install_config($phpbb_root_path)
{
	$config = [];
	$sql = file_get_contents($phpbb_root_path . 'install/schemas/schema_data.sql');
	preg_match_all("#INSERT INTO phpbb_config \\(config_name, config_value\\) VALUES \\('([^']*)', '([^']*)'\\);#", $sql, $rows, PREG_SET_ORDER);
	foreach ($rows as $row) {
		$config[$row[1]] = $row[2];
	}
	return $config;
}
$config = install_config($phpbb_root_path);
$config['server_name'] = 'forum.example';
$config['force_server_vars'] = '1';
$config['script_path'] = '/';

class install_data_access
{
	public $template;
	public function get_bbcodes() { return []; }
	public function get_smilies() { return []; }
	public function get_censored_words() { return []; }
	public function get_styles_templates()
	{
		// prosilver is style 1; its bitfield in a new install enables its b, i, u, ... templates
		// except where the factory falls back to its defaults.
		return [1 => ['template' => $this->template, 'bbcodes' => ['b', 'i', 'u', 'quote', 'code', 'img', 'url', 'color', 'size', 'email', 'list', 'li', 'attachment', 'flash']]];
	}
}
class silent_dispatcher
{
	public function trigger_event($name, $vars = []) { return $vars; }
}
class silent_log
{
	public function add(...$args) { throw new RuntimeException('phpBB logged: ' . json_encode($args)); }
}
class memory_cache
{
	private $data = [];
	public function get($key) { return $this->data[$key] ?? false; }
	public function put($key, $value) { $this->data[$key] = $value; }
}

$data_access = new install_data_access;
$data_access->template = file_get_contents($phpbb_root_path . 'styles/prosilver/template/bbcode.html');
$cache_dir = sys_get_temp_dir() . '/tagwright-forumcheck-phpbb-' . getmypid() . '/';
@mkdir($cache_dir);

// The factory's constructor asks for phpBB's service types; the stubs above stand in for them,
// so its fields are set directly.
$factory = (new ReflectionClass('phpbb\\textformatter\\s9e\\factory'))->newInstanceWithoutConstructor();
(function () use ($data_access, $config, $cache_dir) {
	$this->data_access = $data_access;
	$this->cache = new memory_cache;
	$this->dispatcher = new silent_dispatcher;
	$this->config = $config;
	$this->link_helper = new phpbb\textformatter\s9e\link_helper;
	$this->log = new silent_log;
	$this->cache_dir = $cache_dir;
	$this->cache_key_parser = 'parser';
	$this->cache_key_renderer = 'renderer';
})->call($factory);
$objects = $factory->regenerate();
$parser = $objects['parser'];
$renderer = $objects['renderer'];

// message_parser sets these from the config before each post.
$parser->registeredVars['max_font_size'] = (int) $config['max_post_font_size'];
$parser->registeredVars['max_img_height'] = (int) $config['max_post_img_height'];
$parser->registeredVars['max_img_width'] = (int) $config['max_post_img_width'];

// phpBB's parser service, around the s9e parser, turns the parser's log into the errors that
// make message_parser refuse a post.
$phpbb_parser = (new ReflectionClass('phpbb\\textformatter\\s9e\\parser'))->newInstanceWithoutConstructor();
(function () use ($parser) {
	$this->parser = $parser;
	$this->dispatcher = new silent_dispatcher;
})->call($phpbb_parser);

$renderer->setParameters(['S_VIEWIMG' => true, 'S_VIEWSMILIES' => true, 'S_VIEWFLASH' => false, 'S_VIEWCENSORS' => true, 'STYLE_ID' => 1, 'T_SMILIES_PATH' => './images/smilies']);
foreach ($renderer->getParameters() as $name => $value) {
	if (strpos($name, 'L_') === 0) {
		$renderer->setParameter($name, substr($name, 2));
	}
}

foreach (glob($in . '/*.txt') as $file) {
	$xml = $phpbb_parser->parse(file_get_contents($file));
	$name = $out . '/' . basename($file, '.txt');
	file_put_contents($name . '.html', $renderer->render($xml));
	// The errors that make phpBB refuse the post, as language keys with their arguments.
	$errors = array_map(function ($error) { return implode(' ', $error); }, $phpbb_parser->get_errors());
	if ($errors) {
		file_put_contents($name . '.refused', implode("\n", $errors) . "\n");
	}
}
array_map('unlink', glob($cache_dir . '*'));
rmdir($cache_dir);
